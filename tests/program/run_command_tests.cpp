// The README's run command on a machine without a display: after building,
// it runs the program through tools/preview, which saves the first picture
// a newcomer sees.
#include "tests/support/frame_picture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace testing_support;

namespace {

TEST(RunCommand, WithoutADisplayThePreviewIsSavedTheRightWayUpAndItsPathPrinted) {
    if (std::system("command -v xdotool >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool or ImageMagick is not installed";
    }
    TemporaryDirectory directory;
    const std::string output = commandOutput("cd '" + directory.path() + "' && env -u DISPLAY -u XAUTHORITY '" +
                                             CALORITH_SOURCE_DIR "/tools/preview' '" CALORITH_PROGRAM "' 2>&1");
    const std::string png = directory.file("screen000.png");
    EXPECT_EQ(output, "Preview saved: " + png + " (and screen000.tga)\n");
    ASSERT_TRUE(std::filesystem::exists(png)) << output;
    EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1A\n");
    const FramePicture frame = readFramePicture(png, "", directory.file("preview.rgb"));
    ASSERT_TRUE(frame.read);
    EXPECT_GT(frame.yellowTextTopLeft, 50) << "the FPS text lies at the top left";
    EXPECT_GT(frame.redNearBottom, frame.redNearTop) << "the fire burns from the bottom";
    EXPECT_NE(readFile(directory.file("Error Log.txt")).find("<-> Exiting...\n"), std::string::npos);
}

}  // namespace
