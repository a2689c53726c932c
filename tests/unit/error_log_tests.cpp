// The log's records, its echo of errors and how it behaves when the file
// goes away or cannot be written.
#include "log/error_log.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/support/lock_holder.h"
#include "tests/support/small_disk.h"
#include "tests/unit/processes_at_once.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const logName = "Error Log.txt";

TEST(ErrorLog, OpenEmptiesTheLogOfAnEarlierRun) {
    ScratchDirectory scratch;
    std::ofstream(logName) << "<-> from before\n";
    ErrorLog log{};
    EXPECT_TRUE(log.open(logName));
    EXPECT_EQ(testing_support::readFile(logName), "");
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
    EXPECT_EQ(testing_support::readFile(logName),
              "<-> Window Size: (320, 240)\n\n<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n");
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
    EXPECT_EQ(testing_support::readFile(logName), "<-> second\n");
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
        testing_support::writeText("victim.txt", "victim");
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
    const std::string logged = testing_support::readFile(logName);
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
    EXPECT_EQ(testing_support::readFile(logName), "<-> " + longText + "\n");
}

// A file system without locks (some network ones) still takes every record.
TEST(ErrorLog, WithoutFileLocksTheRecordsAreStillWritten) {
    ScratchDirectory scratch;
    seams::failCall("LockFileEx");
    ErrorLog log{};
    const bool emptied = log.open(logName);
    log.logInfo("first");
    testing::internal::CaptureStdout();
    log.logError("second");
    testing::internal::GetCapturedStdout();
    seams::resetAll();
    EXPECT_TRUE(emptied);
    EXPECT_EQ(testing_support::readFile(logName), "<-> first\n<!> second\n");
}

const std::string lockNote = "calorith: another program has held the lock of \"Error Log.txt\" for over 1000 ms; "
                             "the records it keeps from the log follow here\n";

// A lock held for ever by another program: the first record waits for it a
// while, then goes to standard error after a note naming the lock; the
// records after it do not wait, and once the lock is free they go to the
// file again.
TEST(ErrorLog, ALockHeldTooLongIsNamedAndItsRecordsGoToStandardError) {
    ScratchDirectory scratch;
    ErrorLog log{};
    ASSERT_TRUE(log.open(logName));
    log.logInfo("before");
    testing_support::LockHolder holder(logName);
    ASSERT_TRUE(holder.held());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    log.logInfo("first");
    log.logError("second");
    log.logInfo("third");
    const std::string whileHeld = testing::internal::GetCapturedStderr();
    const std::string echoed = testing::internal::GetCapturedStdout();
    holder.release();
    testing::internal::CaptureStderr();
    log.logInfo("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(whileHeld, lockNote + "<-> first\n<!> second\n<-> third\n");
    EXPECT_EQ(echoed, "<!> second\n");
    EXPECT_EQ(testing_support::readFile(logName), "<-> before\n<-> after\n");
}

// A log that cannot be written says so once on standard error, with the
// cause, however many records miss it.
TEST(ErrorLog, ALogThatCannotBeWrittenIsSaidOnceWithTheCause) {
    ScratchDirectory scratch;
    std::filesystem::create_directory(logName);
    ErrorLog log{};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(log.open(logName));
    log.logInfo("first");
    log.logError("second");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "calorith: the log \"Error Log.txt\" cannot be written: access denied\n");
}

// Programs started in one folder share its log: every record of each lands
// whole on a line of its own, none over another's.
TEST(ErrorLog, ProgramsWritingOneLogLoseNoRecord) {
    ScratchDirectory scratch;
    ErrorLog log{};
    ASSERT_TRUE(log.open(logName));
    const int programs = 4;
    const int recordsEach = 400;
    inProcessesAtOnce(programs, [&log](int program) {
        for (int record = 0; record < recordsEach; ++record) {
            log.logInfo("program %d record %d %s", program, record, std::string(record % 97, 'x').c_str());
        }
        return 0;
    });
    std::set<std::string> expected;
    for (int program = 0; program < programs; ++program) {
        for (int record = 0; record < recordsEach; ++record) {
            expected.insert("<-> program " + std::to_string(program) + " record " + std::to_string(record) + " " +
                            std::string(record % 97, 'x'));
        }
    }
    std::istringstream logged(testing_support::readFile(logName));
    std::set<std::string> seen;
    int lines = 0;
    for (std::string line; std::getline(logged, line); ++lines) {
        if (!expected.count(line)) ADD_FAILURE() << "not a whole record: \"" << line << "\"";
        seen.insert(line);
    }
    EXPECT_EQ(lines, programs * recordsEach);
    EXPECT_EQ(seen.size(), expected.size()) << "records lost";
}

// A program started while another writes the log empties it: the writer's
// next records then start the log again, with no gap of zeros before them.
TEST(ErrorLog, ALogEmptiedByAnotherProgramHoldsOnlyWholeRecords) {
    ScratchDirectory scratch;
    ErrorLog log{};
    ASSERT_TRUE(log.open(logName));
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        for (int record = 0; record < 5000; ++record) log.logInfo("record %d", record);
        _exit(0);
    }
    int gaps = 0;
    int startsAgain = 0;
    while (waitpid(writer, nullptr, WNOHANG) == 0) {
        log.open(logName);
        ++startsAgain;
        const std::string logged = testing_support::readFile(logName);
        if (logged.find('\0') != std::string::npos) ++gaps;
        std::istringstream lines(logged);
        for (std::string line; std::getline(lines, line);) {
            if (line.find('\0') == std::string::npos && line.rfind("<-> record ", 0) != 0) {
                ADD_FAILURE() << "not a whole record: \"" << line << "\"";
            }
        }
    }
    EXPECT_EQ(gaps, 0) << "logs with a gap of zeros, of " << startsAgain << " emptied";
}

}  // namespace
