// F1 and the GL error reports as a user sees them: files and log lines of
// whole runs driven with real key presses.
#include "tests/support/expected_logs.h"
#include "tests/support/frame_picture.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace testing_support;

namespace {

// Drives whole runs with key presses on a live window and checks the log and the files they leave.
// The tests share one pattern: wait for frames, tap F1, wait for the record that the screenshot is
// saved, tap Esc, then read the result of the finished run. The last test presses no F1 and
// instead asks for GL errors through the environment. A screenshot is 18 bytes of TGA header and
// 320 * 240 pixels of 4 bytes: 18 + 307200 = 307218 bytes.
const std::size_t screenshotSize = 18 + 320 * 240 * 4;

TEST(KeyActions, OneF1PressGivesTheCompleteLogAndOneScreenshot) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_F1);
    // Esc must wait for this record, or the shutdown could begin before the screenshot is done and
    // the order of the log would no longer be fixed.
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen000.tga\n"));
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    // Equality with the whole log also proves that one press gave one screenshot: a second would
    // add its own records.
    EXPECT_EQ(result.log, startupRecords +
                              "<-> Saving screen000.tga\n"
                              "<-> Saved Screenshot: screen000.tga\n" +
                              shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::filesystem::file_size(directory.file("screen000.tga")), screenshotSize);
}

// Press and release reach the program within one frame's message drain:
// the tap still acts, in the next frame. A run of its own each time, since
// the first frames come at a different pace each run.
TEST(KeyActions, TapsFasterThanAFrameAreNeverLost) {
    const int runs = 10;
    // Successes are counted, not asserted one by one, so a lost tap doesn't stop the loop and the
    // final message tells how many of the ten runs worked.
    int screenshotsSaved = 0;
    int runsEnded = 0;
    for (int attempt = 0; attempt < runs; ++attempt) {
        // A new directory for each attempt makes screen000.tga free again, so the same name can be
        // expected every time.
        TemporaryDirectory directory;
        ProgramRun run(directory.path());
        ASSERT_TRUE(run.waitForFrames());
        run.tapKeyAtOnce(XK_F1);
        if (run.waitForLog("<-> Saved Screenshot: screen000.tga\n", 1, 10.0)) ++screenshotsSaved;
        run.tapKeyAtOnce(XK_Escape);
        const RunResult result = run.finish(10.0);
        // The log must hold the screenshot's records too, so a run that lost its F1 isn't counted
        // here even if Esc ended it.
        if (result.exitedNormally && result.exitCode == 0 &&
            result.log == startupRecords +
                              "<-> Saving screen000.tga\n"
                              "<-> Saved Screenshot: screen000.tga\n" +
                              shutdownRecords) {
            ++runsEnded;
        }
    }
    EXPECT_EQ(screenshotsSaved, runs) << "F1 tapped at once saved a screenshot";
    EXPECT_EQ(runsEnded, runs) << "Esc tapped at once ended the run with the whole log";
}

TEST(KeyActions, TheNextScreenshotTakesTheFirstFreeName) {
    TemporaryDirectory directory;
    // The gap at 002 is the point: the first press must fill it, and the second must step over the
    // taken 003 to 004.
    for (const char* taken : {"screen000.tga", "screen001.tga", "screen003.tga"}) {
        writeText(directory.file(taken), "keep me");
    }
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_F1);
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen002.tga\n"));
    run.tapKey(XK_F1);
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen004.tga\n"));
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    // The two records must be neighbours, so a record of an attempt to save as screen003.tga
    // between them would fail the test.
    EXPECT_NE(result.log.find("<-> Saved Screenshot: screen002.tga\n<-> Saving screen004.tga\n"), std::string::npos)
        << result.log;
    EXPECT_EQ(readFile(directory.file("screen003.tga")), "keep me");
    EXPECT_EQ(std::filesystem::file_size(directory.file("screen004.tga")), screenshotSize);
}

TEST(KeyActions, ImageMagickReadsTheScreenshotTheRightWayUp) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_F1);
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen000.tga\n"));
    run.tapKey(XK_Escape);
    // The run is ended before the picture is read; its result is not needed here.
    run.finish();
    // The frame-rate text is yellow near the top edge; the fire is brightest
    // at the bottom. Read the picture as an image tool shows it.
    const FramePicture frame =
        readFramePicture(directory.file("screen000.tga"), "-auto-orient", directory.file("shot.rgb"));
    // The counts below mean something only if the picture could be read, so the test stops here if
    // not.
    ASSERT_TRUE(frame.read);
    EXPECT_GT(frame.yellowTextTopLeft, 50) << "the FPS text lies at the top";
    EXPECT_GT(frame.redNearBottom, frame.redNearTop) << "the fire burns from the bottom";
}

TEST(KeyActions, EveryGLErrorKindIsReportedOnePerFrame) {
    TemporaryDirectory directory;
    const RunResult run =
        runUntilEscape(directory.path(), {{"CALORITH_GL_ERRORS", "0x500,0x501,0x502,0x504,0x503,0x505,0x8031"}});
    // The reports follow the order of the codes in the list, where 0x504 (underflow) stands before
    // 0x503 (overflow). The last code, 0x8031, gets the heading alone, with no name or explanation
    // after it.
    EXPECT_EQ(run.log, startupRecords +
                           "<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n<!> \tGLenum Argument out of range.\n"
                           "<!> OpenGL Error:\n<!> \tGL_INVALID_VALUE\n<!> \tNumeric Argument out of range.\n"
                           "<!> OpenGL Error:\n<!> \tGL_INVALID_OPERATION\n<!> \tInvalid Operation in current state.\n"
                           "<!> OpenGL Error:\n<!> \tGL_STACK_UNDERFLOW\n<!> \tStack Underflow.\n"
                           "<!> OpenGL Error:\n<!> \tGL_STACK_OVERFLOW\n<!> \tStack Overflow.\n"
                           "<!> OpenGL Error:\n<!> \tGL_OUT_OF_MEMORY\n<!> \tOut of memory.\n"
                           "<!> OpenGL Error:\n" +
                           shutdownRecords);
    EXPECT_EQ(run.standardOutput, errorLines(run.log));
}

}  // namespace
