/*
 * Injects OpenGL error codes, calls the window's error check and compares the whole log file with
 * the expected text. The window and the log are globals, so the fixture resets the seams and opens
 * a new log in a scratch directory before the check runs. The log is read while still open, so the
 * records must have reached the file when the check returns.
 */
#include "framework/gl_window.h"

#include "log/error_log.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ErrorCase {
    const char* name;
    unsigned code;
    const char* expectedLog;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

// The six codes from 0x0500 to 0x0505 log a heading, the name and a description; the last two rows
// expect the heading alone.
const ErrorCase errorCases[] = {
    {"InvalidEnum", 0x0500, "<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n<!> \tGLenum Argument out of range.\n"},
    {"InvalidValue", 0x0501, "<!> OpenGL Error:\n<!> \tGL_INVALID_VALUE\n<!> \tNumeric Argument out of range.\n"},
    {"InvalidOperation", 0x0502,
     "<!> OpenGL Error:\n<!> \tGL_INVALID_OPERATION\n<!> \tInvalid Operation in current state.\n"},
    {"StackOverflow", 0x0503, "<!> OpenGL Error:\n<!> \tGL_STACK_OVERFLOW\n<!> \tStack Overflow.\n"},
    {"StackUnderflow", 0x0504, "<!> OpenGL Error:\n<!> \tGL_STACK_UNDERFLOW\n<!> \tStack Underflow.\n"},
    {"OutOfMemory", 0x0505, "<!> OpenGL Error:\n<!> \tGL_OUT_OF_MEMORY\n<!> \tOut of memory.\n"},
    {"InvalidFramebufferOperation", 0x0506, "<!> OpenGL Error:\n"},
    {"ExtensionCode", 0x8031, "<!> OpenGL Error:\n"},
};

class GLErrorCheck : public testing::Test {
protected:
    void SetUp() override {
        seams::resetAll();
        errorLog.open("Error Log.txt");
    }
    void TearDown() override { seams::resetAll(); }

    std::string log() { return testing_support::readFile("Error Log.txt"); }

    // As a member it is built before SetUp opens the log by its relative name, and destroyed after
    // TearDown.
    ScratchDirectory scratch;
};

// Adds the parameter through WithParamInterface because GLErrorCheck already derives from Test;
// TestWithParam would bring in a second Test base.
class GLErrorKinds : public GLErrorCheck, public testing::WithParamInterface<ErrorCase> {};

TEST_P(GLErrorKinds, LogsExactlyItsRecords) {
    seams::injectGLError(GetParam().code);
    window.checkGLError();
    EXPECT_EQ(log(), GetParam().expectedLog);
}

INSTANTIATE_TEST_SUITE_P(Codes, GLErrorKinds, testing::ValuesIn(errorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(GLErrorCheck, NoPendingErrorLogsNothing) {
    window.checkGLError();
    EXPECT_EQ(log(), "");
}

TEST_F(GLErrorCheck, ReportsOnePendingErrorPerCall) {
    seams::injectGLError(0x0502);
    seams::injectGLError(0x0500);
    window.checkGLError();
    EXPECT_EQ(log(), "<!> OpenGL Error:\n<!> \tGL_INVALID_OPERATION\n<!> \tInvalid Operation in current state.\n");
    // The second call appends the error injected second, and the third finds nothing pending and
    // leaves the log as it was.
    window.checkGLError();
    window.checkGLError();
    EXPECT_EQ(log(), "<!> OpenGL Error:\n<!> \tGL_INVALID_OPERATION\n<!> \tInvalid Operation in current state.\n"
                     "<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n<!> \tGLenum Argument out of range.\n");
}

}  // namespace
