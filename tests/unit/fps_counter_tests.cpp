/*
 * Drives the frame rate counter from a clock set by hand in milliseconds, and checks its rate, its
 * frame count and the times it keeps in seconds. An interval closes at the first update more than
 * one second after the previous close: the rate becomes the updates counted divided by the seconds
 * passed, and the count returns to zero. The table covers long uptimes and wraps of the 32-bit
 * clock; the fixture tests single readings at the limits.
 */
#include "timing/fps_counter.h"

#include "platform/linux/seams/seams_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

struct FpsCase {
    const char* name;
    std::uint32_t firstReading;  // clock at the first update
    std::uint32_t frameStep;     // milliseconds between later updates
    int laterUpdates;
    float expectedFps;  // after the last update
    // Zero when the last update closed an interval. IntervalStillOpen ends at exactly 1000 ms, so
    // its 100 updates are still counted.
    int expectedFrames;
};

const std::uint32_t hour = 3600u * 1000u;
// 49 * day is 4,233,600,000, still below the 32-bit limit of 4,294,967,295. As a float, that many
// seconds moves in steps of 0.5, too coarse to measure an interval of 1.010 s by subtraction.
const std::uint32_t day = 24u * hour;

// 101 updates 10 ms apart after the first one: the 101st sees 1010 ms and
// closes the interval with all 101 counted, 100 frames per second.
const FpsCase fpsCases[] = {
    {"OneHourUp", hour, 10, 101, 100.0f, 0},
    {"OneDayUp", day, 10, 101, 100.0f, 0},
    {"SixDaysUp", 6 * day, 10, 101, 100.0f, 0},
    {"TopBitSet", 0x80000000u + 3, 10, 101, 100.0f, 0},
    {"FortyNineDaysUp", 49 * day, 10, 101, 100.0f, 0},
    {"WrapInsideTheInterval", 0xFFFFFFFFu - 500, 10, 101, 100.0f, 0},
    {"WrapRightAfterTheFirstUpdate", 0xFFFFFFFFu, 10, 101, 100.0f, 0},
    {"IntervalStillOpen", hour, 10, 100, 1.0f / 3600.0f, 100},
    {"SixtyFramesAQuarterDayUp", day / 4 + 7, 17, 59, 59.0f / 1.003f, 0},
    {"TwoIntervalsAcrossAWrap", 0xFFFFFFFFu - 1200, 20, 102, 51.0f / 1.02f, 0},
};

void PrintTo(const FpsCase& c, std::ostream* out) { *out << c.name; }

class FpsTable : public testing::TestWithParam<FpsCase> {
protected:
    // The clock is set through free functions and outlives the fixture, so it is reset on both
    // sides of a test.
    void SetUp() override { seams::resetAll(); }
    void TearDown() override { seams::resetAll(); }
};

TEST_P(FpsTable, RateOverTheLastClosedInterval) {
    const FpsCase& c = GetParam();
    FpsCounter counter{};
    seams::setClock(c.firstReading);
    // On a zeroed counter this update closes an interval as long as the whole uptime, so the later
    // updates are counted from zero.
    counter.update();
    for (int i = 0; i < c.laterUpdates; ++i) {
        seams::advanceClock(c.frameStep);
        counter.update();
    }
    EXPECT_FLOAT_EQ(counter.fps, c.expectedFps);
    EXPECT_EQ(counter.frames, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, FpsTable, testing::ValuesIn(fpsCases),
                         [](const testing::TestParamInfo<FpsCase>& info) { return info.param.name; });

class FpsCounterTest : public testing::Test {
protected:
    void SetUp() override { seams::resetAll(); }
    void TearDown() override { seams::resetAll(); }

    void updateAt(std::uint32_t reading) {
        seams::setClock(reading);
        counter.update();
    }

    FpsCounter counter{};
};

TEST_F(FpsCounterTest, FirstUpdateGivesTheReciprocalOfTheUptime) {
    updateAt(hour);
    EXPECT_FLOAT_EQ(counter.fps, 1.0f / 3600.0f);
    EXPECT_EQ(counter.frames, 0);
    EXPECT_FLOAT_EQ(counter.lastTime, 3600.0f);
    EXPECT_FLOAT_EQ(counter.time, 3600.0f);
}

TEST_F(FpsCounterTest, NoIntervalClosesWithinTheFirstSecondOfUptime) {
    updateAt(400);
    // 1000 ms is not more than one second after the zero start, so both updates stay counted; the
    // third, at 1001 ms, closes with 3 / 1.001.
    updateAt(1000);
    EXPECT_EQ(counter.fps, 0.0f);
    EXPECT_EQ(counter.frames, 2);
    updateAt(1001);
    EXPECT_FLOAT_EQ(counter.fps, 3.0f / 1.001f);
    EXPECT_EQ(counter.frames, 0);
}

TEST_F(FpsCounterTest, ExactlyOneSecondKeepsTheIntervalOpen) {
    updateAt(50000);
    const float firstFps = counter.fps;
    updateAt(50500);
    updateAt(51000);
    EXPECT_EQ(counter.fps, firstFps);
    EXPECT_EQ(counter.frames, 2);
    EXPECT_FLOAT_EQ(counter.lastTime, 50.0f);
    EXPECT_FLOAT_EQ(counter.time, 51.0f);
    updateAt(51001);
    EXPECT_FLOAT_EQ(counter.fps, 3.0f / 1.001f);
    EXPECT_FLOAT_EQ(counter.lastTime, 51.001f);
}

TEST_F(FpsCounterTest, HoldsItsValueBetweenIntervals) {
    updateAt(hour);
    for (std::uint32_t t = 10; t <= 1010; t += 10) updateAt(hour + t);
    EXPECT_FLOAT_EQ(counter.fps, 100.0f);
    // These 50 updates end exactly 1000 ms after the close at 1010, so the interval stays open.
    // The 51st, at 2030, gives 51 / 1.02 = 50.
    for (std::uint32_t t = 1030; t <= 2010; t += 20) {
        updateAt(hour + t);
        EXPECT_FLOAT_EQ(counter.fps, 100.0f);
    }
    updateAt(hour + 2030);
    EXPECT_FLOAT_EQ(counter.fps, 50.0f);
}

TEST_F(FpsCounterTest, ReadingsWithTheTopBitSetAreSecondsSinceStart) {
    updateAt(0xFFFFFFFFu);
    // Taken as a signed number, this reading would be -1 and the time negative.
    EXPECT_FLOAT_EQ(counter.time, 4294967.295f);
    EXPECT_GT(counter.lastTime, 0.0f);
}

TEST_F(FpsCounterTest, KeepsUpdatingEverySecondAfterAWrap) {
    updateAt(0xFFFFFFFFu - 2500);
    std::uint32_t reading = 0xFFFFFFFFu - 2500;
    int closedIntervals = 0;
    for (int frame = 0; frame < 600; ++frame) {
        reading += 10;
        const std::int32_t before = counter.frames;
        updateAt(reading);
        // A count that falls back to zero marks a close.
        if (counter.frames == 0 && before != 0) {
            ++closedIntervals;
            EXPECT_FLOAT_EQ(counter.fps, 100.0f) << "frame " << frame;
        }
    }
    // The 600 updates span 6000 ms and an interval takes 1010 ms, so five close by 5050 ms; the
    // wrap falls inside the third.
    EXPECT_EQ(closedIntervals, 5);
}

}  // namespace
