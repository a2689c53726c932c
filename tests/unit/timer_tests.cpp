/*
 * Checks Timer against a clock that the tests set and move by hand. A table of scripts drives most
 * of it: for each step the clock advances, act performs the action and then the time is read, so
 * an expected time is the one after the action. The clock is shared by the whole process, so the
 * tests that move it reset the seams before and after. One further test looks at the timer's
 * fields, and the last runs this program again as a child, because the global timer's reset at
 * start-up can be seen only in a fresh process.
 */
#include "timing/timer.h"

#include "platform/linux/seams/seams_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Action { read, reset, pause, unpause, pauseThenUnpause };

// Advance the frozen clock, act, then read the timer.
struct Step {
    std::uint32_t advance;
    Action action;
    // A double holds these whole numbers exactly, even past 32 bits, so the test can compare for
    // equality: four steps of 2147483647 make 8589934588.
    double expectedTime;
};

struct TimerCase {
    const char* name;
    std::uint32_t startReading;  // the clock when the timer is reset
    std::vector<Step> steps;
};

const std::uint32_t maxReading = 0xFFFFFFFFu;

// Readings are 32 bits wide: from 4294967000, 295 ms reach the top reading and the next one wraps
// to 0. No single advance covers a whole turn, so longer spans are built from several steps with a
// read after each. The -50 comes from a pause at 100 and a reset at 150: the start moves, the
// pause time stays, and 100 - 150 is left.
const TimerCase timerCases[] = {
    {"RightAfterResetIsZeroThenRuns", 1000, {{0, Action::read, 0}, {250, Action::read, 250}, {1, Action::read, 251}}},
    {"PausedTimeStandsStill",
     5000,
     {{300, Action::pause, 300}, {100000, Action::read, 300}, {maxReading / 2, Action::read, 300}}},
    {"ResumeGoesOnFromPauseTime",
     5000,
     {{300, Action::pause, 300}, {700, Action::read, 300}, {0, Action::unpause, 300}, {40, Action::read, 340}}},
    {"SecondPauseKeepsFirstPauseTime",
     0,
     {{100, Action::pause, 100}, {50, Action::pause, 100}, {25, Action::unpause, 100}, {10, Action::read, 110}}},
    {"UnpauseWhileRunningChangesNothing", 0, {{100, Action::unpause, 100}, {5, Action::read, 105}}},
    {"PauseAndUnpauseInOneFrameLeavesItRunning",
     0,
     {{100, Action::pauseThenUnpause, 100}, {16, Action::pauseThenUnpause, 116}, {16, Action::read, 132}}},
    {"ResetWhilePausedKeepsThePause", 0, {{100, Action::pause, 100}, {50, Action::reset, -50}}},
    {"TopBitReadingStaysPositive", 0, {{maxReading, Action::read, 4294967295.0}}},
    {"RunsOnAcrossAWrap", 4294967000u, {{295, Action::read, 295}, {1, Action::read, 296}, {1000, Action::read, 1296}}},
    {"ResetJustBeforeTheTopReading", maxReading, {{1, Action::read, 1}, {9, Action::read, 10}}},
    {"RunsOnAcrossSeveralWraps",
     123,
     {{0x7FFFFFFFu, Action::read, 2147483647.0},
      {0x7FFFFFFFu, Action::read, 4294967294.0},
      {0x7FFFFFFFu, Action::read, 6442450941.0},
      {0x7FFFFFFFu, Action::read, 8589934588.0}}},
    {"PausedAcrossAWrap",
     4294960000u,
     {{1000, Action::pause, 1000}, {10000, Action::read, 1000}, {0, Action::unpause, 1000}, {5, Action::read, 1005}}},
    {"PausedForLongerThanTheWholeClock",
     7,
     {{10, Action::pause, 10},
      {maxReading, Action::read, 10},
      {maxReading, Action::read, 10},
      {100, Action::unpause, 10},
      {20, Action::read, 30}}},
};

void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.name; }

class TimerTable : public testing::TestWithParam<TimerCase> {
protected:
    void SetUp() override { seams::resetAll(); }
    void TearDown() override { seams::resetAll(); }
};

void act(Timer& subject, Action action) {
    switch (action) {
    case Action::read:
        break;
    case Action::reset:
        subject.reset();
        break;
    case Action::pause:
        subject.pause();
        break;
    case Action::unpause:
        subject.unpause();
        break;
    // Both happen at one clock reading, so the pause has no length and the time must run on
    // unchanged.
    case Action::pauseThenUnpause:
        subject.pause();
        subject.unpause();
        break;
    }
}

TEST_P(TimerTable, FollowsTheClock) {
    const TimerCase& script = GetParam();
    // Set before the reset, so that the timer's start is the script's first reading.
    seams::setClock(script.startReading);
    Timer subject{};
    subject.reset();
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const Step& step = script.steps[i];
        seams::advanceClock(step.advance);
        act(subject, step.action);
        EXPECT_EQ(subject.getTime(), step.expectedTime) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerTable, testing::ValuesIn(timerCases),
                         [](const testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST(TimerState, PauseRecordsTheClockAndUnpauseMovesTheStartLater) {
    seams::resetAll();
    seams::setClock(2000);
    Timer subject{};
    subject.reset();
    EXPECT_EQ(subject.startTime, 2000.0);
    seams::advanceClock(500);
    subject.pause();
    EXPECT_TRUE(subject.isPaused);
    EXPECT_EQ(subject.pauseTime, 2500.0);
    seams::advanceClock(300);
    subject.unpause();
    EXPECT_FALSE(subject.isPaused);
    // The pause lasted from 2500 to 2800, so the start moves from 2000 to 2300 and the time goes
    // on from 500.
    EXPECT_EQ(subject.startTime, 2300.0);
    seams::resetAll();
}

// Run in a child of this test program whose clock starts far from 0: without
// the reset before the entry point the timer would read the whole clock.
TEST(GlobalTimer, DISABLED_OnAClockStartingFarFromZeroReadsOnlyTheProgramsAge) {
    EXPECT_FALSE(timer.isPaused);
    const double sinceStart = timer.getTime();
    EXPECT_GE(sinceStart, 0.0);
    // Ten minutes is far below the 4000000000 ms at which the child's clock starts, so a missing
    // reset cannot pass.
    EXPECT_LT(sinceStart, 10 * 60 * 1000.0);
}

TEST(GlobalTimer, IsResetBeforeTheEntryPoint) {
    const std::string clockStart = "4000000000";
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the parent's environment stays as it was.
        setenv("CALORITH_CLOCK_START", clockStart.c_str(), 1);
        // Replacing the process image makes the start-up code run again, which fork alone would
        // not. The filter repeats the name of the test above, so the two must be renamed together.
        execl("/proc/self/exe", "timer-reset-check", "--gtest_also_run_disabled_tests",
              "--gtest_filter=GlobalTimer.DISABLED_OnAClockStartingFarFromZeroReadsOnlyTheProgramsAge",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffers copied from the
        // parent, and 127 makes the parent's check fail.
        _exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the timer read more than the program's age on a clock started at "
                                      << clockStart << " ms";
}

}  // namespace
