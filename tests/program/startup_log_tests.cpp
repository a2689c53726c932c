// The log a whole run writes, start-up to shutdown. How start-up and
// shutdown fail is mapped, path by path, in failure_map_tests.cpp.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

// Runs the program from start-up to a normal end and compares the complete log with the expected
// records. The runs differ in what ends them (Esc or the close box), in which program is started
// and in the limits it is given, yet all must write the same log.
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
    // The third argument names the program to start in place of the default one.
    ProgramRun run(directory.path(), {}, CALORITH_PROGRAM);
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(ProgramRun, TheCloseBoxEndsTheRunLikeEscape) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    run.clickCloseBox();
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(StartupLimits, ExactlyFourUnitsAndThreeCombinersAreEnough) {
    TemporaryDirectory directory;
    // 0x84E2 is the GL query for texture units and 0x854D the one for general combiners; 4 and 3
    // are the lowest values accepted.
    const RunResult run = runUntilEscape(directory.path(), {{"CALORITH_LIMITS", "0x84E2=4,0x854D=3"}});
    EXPECT_EQ(run.log, startupRecords + shutdownRecords);
}
