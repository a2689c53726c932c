// The fire on the real window and pbuffer: its start-up data, every step
// bit for bit against the model, the gate and the pause keys in frames.
#include "app/frame.h"
#include "fire/display_pass.h"
#include "fire/fire_data.h"
#include "fire/fire_step.h"
#include "framework/gl_window.h"
#include "gl/pbuffer.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/frames/fire_fixture.h"
#include "tests/support/fire_programs.h"
#include "timing/timer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace fire_testing;

namespace {

class Fire : public ::testing::Test {
protected:
    // After a fatal failure in SetUp gtest skips the test body, so no test reads textures from a
    // program that did not start.
    void SetUp() override { ASSERT_TRUE(startProgram()) << logText(); }
};

TEST_F(Fire, StartsWithAnEmptyFieldAndFourFixedCoolingPatterns) {
    EXPECT_EQ(fieldAtStartup(), Field{});

    // The patterns come from the generator's state at program start, as if
    // seeded with 1, so they repeat from run to run.
    std::srand(1);
    // One rand() sequence runs through the patterns, row pairs and blocks in this order, so
    // swapping the loops would expect other values.
    for (GLuint texture : coolingTextures) {
        const Field pattern = readTexture(texture);
        for (int pair = 0; pair < height / 2; ++pair) {
            for (int block = 0; block < width / 2; ++block) {
                const std::uint8_t expected = std::uint8_t(std::rand() % 8);
                // Each value fills a block of two by two texels. At a width of 64, block 3 of row
                // pair 1 starts at 2 * 64 + 6 = 134 and covers 134, 135, 198 and 199.
                const int corner = 2 * pair * width + 2 * block;
                for (int offset : {0, 1, width, width + 1}) {
                    ASSERT_EQ(pattern[corner + offset], expected) << "block " << block << " of row pair " << pair;
                }
            }
        }
    }
}

TEST_F(Fire, ThePbufferContextSeesTheWindowsTextures) {
    const Field expected = readTexture(coolingTextures[2]);
    // The read-back is written out here because readTexture would switch to the window's context,
    // and the point is to read through the pbuffer's.
    pbuffer.makeCurrent();
    EXPECT_TRUE(glIsTexture(coolingTextures[2]));
    Field seen{};
    glBindTexture(GL_TEXTURE_2D, coolingTextures[2]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, seen.data());
    window.makeCurrent();
    EXPECT_EQ(seen, expected);
}

TEST_F(Fire, ThousandStepsEqualTheModelTexelForTexel) {
    // The model follows the fire's program, not what the pbuffer holds: the
    // two are compared on their own (loaded_programs_tests.cpp).
    const combiner_model::State program = fire_programs::diffusionProgram();
    Field cooling[coolingTextureCount];
    for (int i = 0; i < coolingTextureCount; ++i) cooling[i] = readTexture(coolingTextures[i]);

    int stepsWithHeat = 0;
    for (int step = 0; step < 1000; ++step) {
        // The model starts each step from the field read back, not from its own last result, so a
        // mismatch belongs to the step named in the message and not to earlier drift.
        const Field before = readTexture(fireTexture);
        // Worked out before the step, because runFireStep moves the index on. With four patterns,
        // index 3 is followed by (3 + 1) % 4 = 0.
        const int expectedPattern = (currentCoolingTexture + 1) % coolingTextureCount;
        runFireStep();
        ASSERT_EQ(currentCoolingTexture, expectedPattern);
        const Field after = readTexture(fireTexture);
        // fuel is read after the step, when it holds the random row that this step put into the
        // field.
        const Field expected = stepModel(program, before, cooling[expectedPattern], fuel);
        for (int texel = 0; texel < width * height; ++texel) {
            ASSERT_EQ(int(after[texel]), int(expected[texel]))
                << "step " << step << ", column " << texel % width << ", row " << texel / width;
        }
        // These indices stay below width, so they lie in row 0, the fuel row, where the texels of
        // one run have to be equal.
        for (int run = 0; run < width / fuelRunLength; ++run) {
            const int first = run * fuelRunLength;
            for (int i = 1; i < fuelRunLength; ++i) ASSERT_EQ(after[first + i], after[first]) << "run " << run;
        }
        // Watches a single texel, column 20 of row 5. Heat enters at row 0 and has to climb there,
        // so the first steps may still find it cold.
        if (after[5 * width + 20] != 0) ++stepsWithHeat;
    }
    EXPECT_GT(stepsWithHeat, 500) << "the heat should rise past row 5";
}

// Sixteen runs of four equal bytes, one rand() each, left to right.
TEST_F(Fire, TheFuelRowIsSixteenRunsOfFourBytesWithOneRandEach) {
    const int runs = 16;
    const int runLength = 4;
    // The same seed is set twice: once to work out the expected row in advance, and again to let
    // the step draw the same numbers.
    std::srand(20261222);
    std::uint8_t expected[width];
    for (int run = 0; run < runs; ++run) {
        const std::uint8_t value = std::uint8_t(std::rand() % 256);
        for (int i = 0; i < runLength; ++i) expected[run * runLength + i] = value;
    }
    // This is the seventeenth number of the sequence. If the step takes exactly sixteen, the
    // rand() at the end of the test returns it again.
    const int nextRand = std::rand();
    std::srand(20261222);
    runFireStep();
    const Field after = readTexture(fireTexture);
    for (int column = 0; column < width; ++column) {
        // The row is checked in both places: in the program's own array and in row 0 of the
        // texture after the step.
        EXPECT_EQ(int(fuel[column]), int(expected[column])) << "column " << column;
        EXPECT_EQ(int(after[column]), int(expected[column])) << "row 0, column " << column;
    }
    EXPECT_EQ(std::rand(), nextRand) << "the step takes one rand() per run and no other";
}

TEST_F(Fire, CoolingPatternsAreUsedInTurnStartingWithTheSecond) {
    // The step moves the index on before the test records it, so a start at 0 gives 1 first and
    // wraps to 0 after 3.
    currentCoolingTexture = 0;
    std::vector<int> used;
    for (int step = 0; step < 5; ++step) {
        runFireStep();
        used.push_back(currentCoolingTexture);
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(Fire, ATexelWhoseSamplesAreAllZeroStaysZero) {
    // Row 31 of a field that is cold above row 20 samples only zeros.
    for (int step = 0; step < 3; ++step) {
        const Field before = readTexture(fireTexture);
        runFireStep();
        const Field after = readTexture(fireTexture);
        // Row 0 receives new fuel whatever its samples held, and from row 2 on the sample two rows
        // below is still inside the field.
        for (int row = 2; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // Samples past the left or right edge count as zero. Without the check, column -1
                // would index the last texel of the row before.
                const auto sample = [&](int c, int r) {
                    return c < 0 || c >= width || r < 0 ? 0 : before[r * width + c];
                };
                // The bytes are added as int, so the sum cannot wrap: 255 + 1 is 256, and only
                // four zeros give 0.
                if (sample(column, row) + sample(column, row - 2) + sample(column - 1, row - 1) +
                        sample(column + 1, row - 1) ==
                    0) {
                    ASSERT_EQ(after[row * width + column], 0) << column << ", " << row;
                }
            }
        }
    }
}

// Counts the steps that frames run while the clock stands at given times.
class FireFrames : public Fire {
protected:
    void SetUp() override {
        Fire::SetUp();
        // The clock is pinned before the timer is reset, so the times the tests pass to frameAt
        // continue from 1000000.
        seams::setClock(1000000);
        timer.isPaused = false;
        timer.reset();
        lastUpdateTime = 0.0;
        for (bool& key : window.keys) key = false;
    }
    void TearDown() override {
        // The keys, the timer and the clock outlive the fixture, because the program is started
        // once for the whole process. A key left down or a paused timer would carry over into the
        // next test.
        for (bool& key : window.keys) key = false;
        timer.unpause();
        seams::useRealClock();
    }

    // Runs one frame at the given clock reading; true when it stepped.
    bool frameAt(std::uint32_t milliseconds) {
        seams::setClock(milliseconds);
        const int before = stepsSoFar();
        UpdateFrame();
        RenderFrame();
        return stepsSoFar() != before;
    }

    // Every step advances the cooling pattern, so counting its changes
    // counts steps.
    int stepsSoFar() {
        // Adds at most one per call, so frameAt calls it just before and just after each frame.
        if (currentCoolingTexture != lastPattern) {
            ++steps;
            lastPattern = currentCoolingTexture;
        }
        return steps;
    }

    int steps = 0;
    // Set when the fixture is constructed, which is before SetUp starts the program, so the tests
    // take this baseline again in their first line.
    int lastPattern = currentCoolingTexture;
};

TEST_F(FireFrames, TheFirstFrameStepsThenOnlyAfterMoreThanFiftyMilliseconds) {
    lastPattern = currentCoolingTexture;
    EXPECT_TRUE(frameAt(1000010));
    EXPECT_FALSE(frameAt(1000030));
    EXPECT_FALSE(frameAt(1000060));  // exactly 50 ms after the step
    EXPECT_TRUE(frameAt(1000061));
    EXPECT_TRUE(frameAt(1000261));  // 200 ms late: one step, no catching up
    EXPECT_FALSE(frameAt(1000262));
}

TEST_F(FireFrames, PauseFreezesTheFieldAndResumeGoesOnWithoutABurst) {
    lastPattern = currentCoolingTexture;
    std::uint32_t now = 1000000;
    // Frames 60 ms apart are past the 50 ms gate, so heat builds up before the pause.
    for (int i = 0; i < 5; ++i) frameAt(now += 60);
    window.keys['P'] = true;
    frameAt(now += 60);
    window.keys['P'] = false;
    // Read after the frame that saw the pause key, so a step taken in that same frame is already
    // part of the frozen field.
    const Field frozen = readTexture(fireTexture);
    // Drawn again because the frame has swapped its buffers, and a swap leaves the back buffer's
    // contents undefined.
    drawFire();
    const std::vector<std::uint8_t> frozenPicture = readWindow();
    int stepsWhilePaused = 0;
    for (int i = 0; i < 20; ++i) stepsWhilePaused += frameAt(now += 60) ? 1 : 0;
    EXPECT_LE(stepsWhilePaused, 1);
    EXPECT_EQ(readTexture(fireTexture), frozen);
    drawFire();
    EXPECT_TRUE(readWindow() == frozenPicture) << "the display keeps drawing the same field";

    window.keys['U'] = true;
    // The pause began at 1000360 and this frame runs at 1002560. If those 2200 ms counted, the
    // gate would open at once.
    const int burst = frameAt(now += 1000) ? 1 : 0;
    window.keys['U'] = false;
    EXPECT_EQ(burst, 0) << "the paused time must not count";
    int stepsAfterResume = 0;
    for (int i = 0; i < 10; ++i) stepsAfterResume += frameAt(now += 60) ? 1 : 0;
    EXPECT_EQ(stepsAfterResume, 10);
}

TEST_F(FireFrames, HoldingPauseAndResumeTogetherKeepsTheFireGoing) {
    lastPattern = currentCoolingTexture;
    window.keys['P'] = true;
    window.keys['U'] = true;
    std::uint32_t now = 1000000;
    int stepped = 0;
    // Each frame is 60 ms after the last, so a pause that held for even one of them would leave
    // the count below ten.
    for (int i = 0; i < 10; ++i) stepped += frameAt(now += 60) ? 1 : 0;
    EXPECT_EQ(stepped, 10);
}

// Only what these frames leave counts: the log is the whole test program's,
// and an error another test left pending is not theirs.
TEST_F(FireFrames, AFrameLeavesNoGLErrorInEitherContext) {
    for (RenderContext* context : {static_cast<RenderContext*>(&pbuffer), static_cast<RenderContext*>(&window)}) {
        context->makeCurrent();
        for (int pending = 0; pending < 16 && glGetError() != GL_NO_ERROR; ++pending) {
        }
    }
    const std::size_t logBefore = logText().size();
    frameAt(2000000);
    frameAt(2000100);
    window.makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    pbuffer.makeCurrent();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    window.makeCurrent();
    EXPECT_EQ(logText().substr(logBefore).find("OpenGL Error:"), std::string::npos) << logText().substr(logBefore);
}

}  // namespace
