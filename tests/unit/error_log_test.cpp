// The log's records, its echo of errors and how it behaves when the file
// goes away or cannot be written.
#include "log/error_log.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A relative name: each test makes its ScratchDirectory first, so that the log lands there.
const char* const logName = "Error Log.txt";

TEST(ErrorLog, OpenEmptiesTheLogOfAnEarlierRun) {
    ScratchDirectory scratch;
    // The temporary stream is closed at the end of the statement, so the old text is on disk
    // before open() has to remove it.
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
    // Capturing starts after open(), so the echo holds just what the records print.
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
    // Each record opens the file anew, so the second one creates it again and the first is gone
    // with the old file.
    std::filesystem::remove(logName);
    log.logInfo("second");
    EXPECT_EQ(fileText(logName), "<-> second\n");
}

TEST(ErrorLog, ARecordThatCannotBeWrittenIsDroppedAndNotEchoed) {
    ScratchDirectory scratch;
    std::filesystem::create_directory(logName);  // nothing can open it as a file
    ErrorLog log{};
    EXPECT_FALSE(log.open(logName));
    testing::internal::CaptureStdout();
    log.logInfo("lost");
    log.logError("lost too");
    log.logNewLine();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(std::filesystem::is_directory(logName));
    // Closing succeeds although no file was ever opened.
    EXPECT_TRUE(log.close());
}

TEST(ErrorLog, LongMessagesAreWrittenWhole) {
    ScratchDirectory scratch;
    ErrorLog log{};
    log.open(logName);
    // Long enough to overrun a formatting buffer of a few kilobytes; with the prefix and the
    // newline the file must hold 5005 bytes.
    const std::string longText(5000, 'x');
    log.logInfo("%s", longText.c_str());
    EXPECT_EQ(fileText(logName), "<-> " + longText + "\n");
}

}  // namespace
