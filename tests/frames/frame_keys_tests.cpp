// F1 and the end-of-frame error check as the frame loop runs them: key-down
// messages drained by the pump, one screenshot per key-down, one GL error
// per frame after the frame's screenshot records.
#include "app/frame.h"
#include "framework/gl_window.h"
#include "platform/seams_control.h"
#include "tests/frames/fire_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace fire_testing;

namespace {

class FrameKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startProgram()) << logText();
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().extension() == ".tga") std::filesystem::remove(entry.path());
        }
        window.pumpMessages();
        logBefore = logText().size();
    }

    void post(UINT message, WPARAM key) { PostMessageA(window.hWnd, message, key, 0); }

    // One turn of the frame loop, as WinMain runs it.
    void frame() {
        ASSERT_TRUE(window.pumpMessages());
        UpdateFrame();
        RenderFrame();
    }

    std::string newRecords() { return logText().substr(logBefore); }

    static int screenshots() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().extension() == ".tga") ++count;
        }
        return count;
    }

    std::size_t logBefore = 0;
};

TEST_F(FrameKeys, EveryKeyDownMessageGivesOneScreenshotNotEveryFrame) {
    post(WM_KEYDOWN, VK_F1);
    frame();
    frame();
    frame();
    EXPECT_EQ(screenshots(), 1) << "the key stays down, but only a key-down message sets the flag again";
    post(WM_KEYDOWN, VK_F1);  // auto-repeat
    frame();
    EXPECT_EQ(screenshots(), 2);
    post(WM_KEYDOWN, VK_F1);
    post(WM_KEYDOWN, VK_F1);  // two repeats within one drain
    frame();
    EXPECT_EQ(screenshots(), 3);
    post(WM_KEYUP, VK_F1);
    frame();
    EXPECT_EQ(newRecords(),
              "<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n"
              "<-> Saving screen001.tga\n<-> Saved Screenshot: screen001.tga\n"
              "<-> Saving screen002.tga\n<-> Saved Screenshot: screen002.tga\n");
}

TEST_F(FrameKeys, APressAndReleaseWithinOneDrainSavesNothing) {
    post(WM_KEYDOWN, VK_F1);
    post(WM_KEYUP, VK_F1);
    frame();
    EXPECT_EQ(screenshots(), 0);
    EXPECT_EQ(newRecords(), "");
}

TEST_F(FrameKeys, AFramesGLErrorFollowsItsScreenshotRecords) {
    seams::injectGLError(GL_INVALID_VALUE);
    seams::injectGLError(GL_OUT_OF_MEMORY);
    post(WM_KEYDOWN, VK_F1);
    frame();
    frame();
    frame();
    EXPECT_EQ(newRecords(),
              "<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n"
              "<!> OpenGL Error:\n<!> \tGL_INVALID_VALUE\n<!> \tNumeric Argument out of range.\n"
              "<!> OpenGL Error:\n<!> \tGL_OUT_OF_MEMORY\n<!> \tOut of memory.\n");
}

TEST_F(FrameKeys, EscapePostsTheQuitMessageAfterTheFrameIsShown) {
    post(WM_KEYDOWN, VK_ESCAPE);
    frame();
    EXPECT_FALSE(window.pumpMessages());
    EXPECT_EQ(window.msg.message, UINT(WM_QUIT));
    EXPECT_EQ(window.msg.wParam, WPARAM(0));
    window.keys[VK_ESCAPE] = false;
}

}  // namespace
