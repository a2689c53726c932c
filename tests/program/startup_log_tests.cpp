// The log a whole run writes, start-up to shutdown, and how start-up fails.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// What a failed window creation leaves after its own records, once no
// context exists: the release records of the parts that never were.
const std::string releaseWithoutContext =
    "\n"
    "<-> Device Context Released.\n"
    "<-> hWnd released.\n"
    "<-> Class unregistered.\n";

}  // namespace

TEST(ProgramRun, EscapeEndsANormalRunWithTheFullLog) {
    TemporaryDirectory directory;
    const RunResult run = runUntilEscape(directory.path());
    EXPECT_EQ(run.log, startupRecords + shutdownRecords);
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput, "");
}

TEST(ProgramRun, TheProgramUsersRunWritesTheSameLog) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {}, CALORITH_PROGRAM);
    ASSERT_NE(run.waitForWindow(), 0u);
    run.sleep(0.3);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(ProgramRun, TheCloseBoxEndsTheRunLikeEscape) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_NE(run.waitForWindow(), 0u);
    run.sleep(0.3);
    run.clickCloseBox();
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(ProgramRun, ALogLeftByAnEarlierRunIsEmptiedFirst) {
    TemporaryDirectory directory;
    {
        std::FILE* old = std::fopen(directory.file("Error Log.txt").c_str(), "w");
        std::fputs("<-> from an earlier run\n", old);
        std::fclose(old);
    }
    const RunResult run = runToEnd(directory.path(), {{"CALORITH_FAIL", "RegisterClassA"}});
    EXPECT_EQ(run.log, "<!> Failed to register the window class\n<!> Demo Initiation failed\n");
}

struct StartupFailure {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string log;
};

class StartupFailures : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(StartupFailures, LogTheirRecordsThenDemoInitiationFailedAndExitZero) {
    TemporaryDirectory directory;
    const RunResult run = runToEnd(directory.path(), GetParam().environment);
    const std::string expected = GetParam().log + "<!> Demo Initiation failed\n";
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(run.standardOutput, errorLines(expected));
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0);
}

const std::string registered = "<-> Window Class Registered\n";
const std::string created = registered + "<-> Window Created.\n";
const std::string dcCreated = created + "<-> DC Created\n";
const std::string formatFound = dcCreated + "<-> Pixel Format Found.\n";
const std::string formatSet = formatFound + "<-> Pixel Format set.\n";
const std::string contextCreated = formatSet + "<-> GL Rendering Context Created.\n";

INSTANTIATE_TEST_SUITE_P(
    WindowCreation, StartupFailures,
    ::testing::Values(
        StartupFailure{"RegisterClass", {{"CALORITH_FAIL", "RegisterClassA"}},
                       "<!> Failed to register the window class\n"},
        StartupFailure{"CreateWindow", {{"CALORITH_FAIL", "CreateWindowExA"}},
                       registered + releaseWithoutContext + "<!> Window Creation Error.\n"},
        StartupFailure{"GetDC", {{"CALORITH_FAIL", "GetDC"}},
                       created + releaseWithoutContext + "<!> Can't Create a GL Device context.\n"},
        StartupFailure{"ChoosePixelFormat", {{"CALORITH_FAIL", "ChoosePixelFormat"}},
                       dcCreated + releaseWithoutContext + "<!> Can't Find a Suitable PixelFormat.\n"},
        StartupFailure{"SetPixelFormat", {{"CALORITH_FAIL", "SetPixelFormat"}},
                       formatFound + releaseWithoutContext + "<!> Can't set the pixelformat.\n"},
        StartupFailure{"CreateContext", {{"CALORITH_FAIL", "wglCreateContext"}},
                       formatSet + releaseWithoutContext + "<!> Can't create a GL rendering context.\n"},
        StartupFailure{"MakeCurrent", {{"CALORITH_FAIL", "wglMakeCurrent#1"}},
                       contextCreated + "<!> Unable to change current context\n"
                                        "\n"
                                        "<-> DC and RC released.\n"
                                        "<-> Rendering Context Released.\n"
                                        "<-> Device Context Released.\n"
                                        "<-> hWnd released.\n"
                                        "<-> Class unregistered.\n"}),
    [](const ::testing::TestParamInfo<StartupFailure>& info) { return std::string(info.param.name); });

TEST(ProgramRun, WithoutAnyDisplayItSaysSoOnceAndLogsTheFailingStep) {
    TemporaryDirectory directory;
    const RunResult run = runToEnd(directory.path(), {{"DISPLAY", "<unset>"}});
    EXPECT_EQ(run.log, registered + releaseWithoutContext + "<!> Window Creation Error.\n<!> Demo Initiation failed\n");
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.standardError.empty());
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
}
