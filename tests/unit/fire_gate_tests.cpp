// When the fire steps: the first frame always, then only after strictly more
// than 50 ms of timer time, at most once per frame.
#include "fire/fire_data.h"
#include "fire/fire_step.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct GateCase {
    const char* name;
    // Holds one timer reading per frame, in milliseconds, with the expected answer at the same
    // index in steps. The vectors are compared whole, so a row with unequal lengths fails.
    std::vector<double> frameTimes;
    std::vector<bool> steps;
};

class FireGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(FireGate, OpensAsTheTimerSays) {
    // The gate keeps its state in this global, so each row has to start from zero, which counts as
    // no step yet. That is why the row with frames at 0, 0 and 10 expects three steps: a step at
    // time 0 leaves the same zero behind.
    lastUpdateTime = 0.0;
    std::vector<bool> stepped;
    for (double now : GetParam().frameTimes) stepped.push_back(fireStepGateOpens(now));
    EXPECT_EQ(stepped, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FireGate,
    ::testing::Values(GateCase{"FirstFrameAlwaysSteps", {1234.5}, {true}},
                      GateCase{"AStepAtTimeZeroLetsTheNextFrameStep", {0.0, 0.0, 10.0}, {true, true, true}},
                      GateCase{"ExactlyFiftyApartDoesNotStep", {100.0, 150.0, 150.0001}, {true, false, true}},
                      GateCase{"TwoHundredLateGivesOneStep", {100.0, 300.0, 300.0, 349.0}, {true, true, false, false}},
                      GateCase{
                          "EveryFrameBetweenWaits", {10.0, 20.0, 40.0, 60.0, 61.0}, {true, false, false, false, true}},
                      GateCase{"AFrozenTimerStepsNoMore", {500.0, 551.0, 551.0, 551.0}, {true, true, false, false}}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST(FireGate, RemembersTheTimeOfTheLatestStep) {
    lastUpdateTime = 0.0;
    fireStepGateOpens(70.0);
    EXPECT_EQ(lastUpdateTime, 70.0);
    // Only 30 ms after the step at 70, so the gate stays shut and must not move the stored time.
    // The frame at 120.5 is then 50.5 ms after 70 and steps.
    fireStepGateOpens(100.0);
    EXPECT_EQ(lastUpdateTime, 70.0);
    fireStepGateOpens(120.5);
    EXPECT_EQ(lastUpdateTime, 120.5);
}

}  // namespace
