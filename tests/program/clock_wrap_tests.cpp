// The millisecond clock wraps to zero after 2^32 ms. Started just before the
// wrap, the program must go on as before across it: the fire stepping once
// per 50 ms of timer time, the frame-rate figure recomputed once a second.
// Both are watched from outside, in the window the program draws.
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Clock = std::chrono::steady_clock;

const std::uint32_t millisecondsBeforeWrap = 4000;
const int textBottom = 34;  // the frame-rate line's baseline is at 28

struct Sample {
    double seconds;          // since the program started
    std::size_t fire;        // a digest of the fire below the text
    std::size_t figureText;  // a digest of the yellow text pixels above it
};

std::size_t fireDigest(const WindowImage& image) {
    const std::size_t rowBytes = std::size_t(image.width) * 3;
    return std::hash<std::string>()(std::string(image.rgb.begin() + textBottom * rowBytes, image.rgb.end()));
}

std::size_t figureTextDigest(const WindowImage& image) {
    std::string yellow;
    for (int y = 0; y < textBottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.pixel(x, y);
            yellow += (p[0] == 255 && p[1] == 255 && p[2] == 0) ? '1' : '0';
        }
    }
    return std::hash<std::string>()(yellow);
}

struct Changes {
    int fire = 0;
    int figure = 0;
    double longestStill = 0;  // the longest time the fire showed no change
};

Changes changesBetween(const std::vector<Sample>& samples, double from, double to) {
    Changes changes;
    const Sample* previous = nullptr;
    double lastFireChange = from;
    for (const Sample& sample : samples) {
        if (sample.seconds < from || sample.seconds > to) continue;
        if (previous && sample.fire != previous->fire) {
            ++changes.fire;
            changes.longestStill = std::max(changes.longestStill, sample.seconds - lastFireChange);
            lastFireChange = sample.seconds;
        }
        if (previous && sample.figureText != previous->figureText) ++changes.figure;
        previous = &sample;
    }
    changes.longestStill = std::max(changes.longestStill, to - lastFireChange);
    return changes;
}

TEST(ClockWrap, TheFireAndTheFrameRateGoOnAcrossTheWrap) {
    TemporaryDirectory directory;
    const std::uint32_t start = std::uint32_t(0x100000000ull - millisecondsBeforeWrap);
    const auto started = Clock::now();
    ProgramRun run(directory.path(), {{"CALORITH_CLOCK_START", std::to_string(start)}});
    ASSERT_TRUE(run.waitForFrames());
    const double wrap = millisecondsBeforeWrap / 1000.0;
    std::vector<Sample> samples;
    for (;;) {
        const double now = std::chrono::duration<double>(Clock::now() - started).count();
        if (now > wrap + 3.9) break;
        const WindowImage image = run.captureWindow();
        ASSERT_FALSE(image.empty());
        samples.push_back({now, fireDigest(image), figureTextDigest(image)});
        run.sleep(0.015);
    }
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.exitCode, 0);

    // Three seconds before the wrap and three and a half after it. At one
    // step per 50 ms at most (a step needs strictly more), a span of T
    // seconds shows at most 20 T + 1 changes of the fire, and sampled this
    // often it shows most of them; the figure changes once a second.
    const double spans[][2] = {{wrap - 3.2, wrap - 0.2}, {wrap + 0.3, wrap + 3.8}};
    for (const auto& span : spans) {
        const double length = span[1] - span[0];
        const Changes changes = changesBetween(samples, span[0], span[1]);
        SCOPED_TRACE("from " + std::to_string(span[0] - wrap) + " s to " + std::to_string(span[1] - wrap) +
                     " s around the wrap, " + std::to_string(samples.size()) + " samples in all");
        EXPECT_LE(changes.fire, int(20 * length) + 1);
        EXPECT_GE(changes.fire, int(10 * length));
        EXPECT_LT(changes.longestStill, 0.5);
        EXPECT_GE(changes.figure, int(length) - 1);
        EXPECT_LE(changes.figure, int(length) + 1);
    }
}

}  // namespace
