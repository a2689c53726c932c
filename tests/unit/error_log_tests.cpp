// The log's records, its echo of errors and how it behaves when the file
// goes away or cannot be written.
#include "log/error_log.h"
#include "tests/support/small_disk.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const logName = "Error Log.txt";

TEST(ErrorLog, OpenEmptiesTheLogOfAnEarlierRun) {
    ScratchDirectory scratch;
    std::ofstream(logName) << "<-> from before\n";
    ErrorLog log{};
    EXPECT_TRUE(log.open(logName));
    EXPECT_EQ(fileText(logName), "");
    EXPECT_EQ(log.file, nullptr);
}

TEST(ErrorLog, WritesPrefixedRecordsAndEchoesOnlyErrors) {
    ScratchDirectory scratch;
    ErrorLog log{};
    log.open(logName);
    testing::internal::CaptureStdout();
    log.logInfo("Window Size: (%d, %d)", 320, 240);
    log.logNewLine();
    log.logError("OpenGL Error:");
    log.logError("\t%s", "GL_INVALID_ENUM");
    const std::string echoed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fileText(logName), "<-> Window Size: (320, 240)\n\n<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n");
    EXPECT_EQ(echoed, "<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n");
    EXPECT_EQ(log.file, nullptr) << "no stream stays open between records";
}

TEST(ErrorLog, ALogDeletedMeanwhileIsStartedAgainByTheNextRecord) {
    ScratchDirectory scratch;
    ErrorLog log{};
    log.open(logName);
    log.logInfo("first");
    std::filesystem::remove(logName);
    log.logInfo("second");
    EXPECT_EQ(fileText(logName), "<-> second\n");
}

// Whatever keeps the file from taking records, error records still reach
// standard output, and nothing is written anywhere else.
TEST(ErrorLog, ARecordTheFileCannotTakeIsStillEchoedWhenAnError) {
    struct Obstacle {
        const char* what;
        void (*plant)();
    };
    const Obstacle obstacles[] = {
        {"a directory", [] { std::filesystem::create_directory(logName); }},
        {"a link to a file", [] { std::filesystem::create_symlink("victim.txt", logName); }},
        {"a link to nowhere", [] { std::filesystem::create_symlink("ghost.txt", logName); }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.what);
        ScratchDirectory scratch;
        writeFile("victim.txt", "victim");
        obstacle.plant();
        ErrorLog log{};
        EXPECT_FALSE(log.open(logName));
        testing::internal::CaptureStdout();
        log.logInfo("lost");
        log.logError("echoed %d", 1);
        log.logNewLine();
        log.logError("echoed %s", "too");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "<!> echoed 1\n<!> echoed too\n");
        EXPECT_TRUE(holds("victim.txt", "victim"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("ghost.txt")));
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(logName)));
        EXPECT_EQ(log.file, nullptr);
        EXPECT_TRUE(log.close());
    }
}

// On a full disk a record that does not fit is not written at all: the log
// ends with its last whole line, and the records after it that fit follow.
TEST(ErrorLog, OnAFullDiskARecordIsWrittenWholeOrNotAtAll) {
    testing_support::SmallDisk disk("64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(disk.path());
    ErrorLog log{};
    log.open(logName);
    log.logInfo("first");
    disk.fill();  // the log's one block keeps room for about 4000 bytes
    testing::internal::CaptureStdout();
    log.logError("%s", std::string(5000, 'x').c_str());
    log.logInfo("%s", std::string(5000, 'y').c_str());
    log.logError("short");
    const std::string echoed = testing::internal::GetCapturedStdout();
    const std::string logged = fileText(logName);
    std::filesystem::current_path(previous);
    EXPECT_EQ(logged, "<-> first\n<!> short\n");
    EXPECT_EQ(echoed, "<!> " + std::string(5000, 'x') + "\n<!> short\n");
}

TEST(ErrorLog, LongMessagesAreWrittenWhole) {
    ScratchDirectory scratch;
    ErrorLog log{};
    log.open(logName);
    const std::string longText(5000, 'x');
    log.logInfo("%s", longText.c_str());
    EXPECT_EQ(fileText(logName), "<-> " + longText + "\n");
}

}  // namespace
