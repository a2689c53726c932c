// F1 and the end-of-frame error check as the frame loop runs them: key-down
// messages drained by the pump, one screenshot per key-down, one GL error
// per frame after the frame's screenshot records.
#include "app/frame.h"
#include "framework/gl_window.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/frames/fire_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

using namespace fire_testing;

namespace {

// Posts key messages to the program's window, runs whole frames by hand and checks what comes out
// in two places: the .tga files in the working directory and the text added to the log. SetUp
// deletes old .tga files and drains waiting messages before it stores the log length, so numbering
// starts at screen000.tga and newRecords() leaves start-up text out. A test posts keys, calls
// frame() one or more times, then counts files or compares records. The working directory must be
// one where .tga files may be deleted.
class FrameKeys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startProgram()) << logText();
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (entry.path().extension() == ".tga") std::filesystem::remove(entry.path());
        }
        // Drained before the log length is taken, so that anything these messages write falls
        // outside newRecords().
        window.pumpMessages();
        logBefore = logText().size();
    }

    // A posted message waits for the next pumpMessages call, so several posts before one frame()
    // are taken in the same drain.
    void post(UINT message, WPARAM key) { PostMessageA(window.hWnd, message, key, 0); }

    // One turn of the frame loop, as WinMain runs it.
    void frame() {
        // A failed ASSERT returns from frame() only: update and render are skipped, but the
        // calling test goes on.
        ASSERT_TRUE(window.pumpMessages());
        UpdateFrame();
        RenderFrame();
    }

    // Relies on the log only growing; if it were shorter than logBefore, substr would throw.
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
    // Two messages in one drain raise the count from 2 to 3, not to 4: they set a flag and are not
    // counted.
    EXPECT_EQ(screenshots(), 3);
    post(WM_KEYUP, VK_F1);
    frame();
    EXPECT_EQ(newRecords(), "<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n"
                            "<-> Saving screen001.tga\n<-> Saved Screenshot: screen001.tga\n"
                            "<-> Saving screen002.tga\n<-> Saved Screenshot: screen002.tga\n");
}

// The file holds the frame the swap then shows, frame-rate text included.
TEST_F(FrameKeys, TheScreenshotIsTheFrameBeingPresented) {
    post(WM_KEYDOWN, VK_F1);
    frame();
    const std::string file = testing_support::readFile("screen000.tga");
    // An 18-byte TGA header plus 320 * 240 * 4 = 307200 bytes of pixels. The loop below indexes by
    // this size, so a shorter file must stop the test here.
    ASSERT_EQ(file.size(), std::size_t(18 + 320 * 240 * 4));
    const std::vector<std::uint8_t> presented = presentedWindow();
    int differing = 0;
    int yellowText = 0;
    for (int pixel = 0; pixel < 320 * 240; ++pixel) {
        const auto* bgra = reinterpret_cast<const std::uint8_t*>(file.data() + 18 + pixel * 4);
        const std::uint8_t* rgba = &presented[pixel * 4];
        // The file stores blue first and the window read-back red first, hence the crossed
        // indices. Alpha is not compared.
        if (bgra[2] != rgba[0] || bgra[1] != rgba[1] || bgra[0] != rgba[2]) ++differing;
        // Rows run from the bottom up: pixel 0 is in row 239 from the top, and the last pixel,
        // 76799, is in row 0.
        const int rowFromTop = 239 - pixel / 320;
        if (rowFromTop < 30 && bgra[2] == 255 && bgra[1] == 255 && bgra[0] == 0) ++yellowText;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(yellowText, 50) << "the yellow FPS line near the top";
}

// A tap between two frames acts in the next frame, once, however many taps
// the drain takes.
TEST_F(FrameKeys, TapsWithinOneDrainSaveOneScreenshot) {
    struct Taps {
        const char* name;
        int count;
    };
    for (const Taps taps : {Taps{"one tap", 1}, Taps{"two taps", 2}}) {
        SCOPED_TRACE(taps.name);
        // Files from the earlier round stay, so each round measures against its own starting
        // count.
        const int before = screenshots();
        for (int tap = 0; tap < taps.count; ++tap) {
            post(WM_KEYDOWN, VK_F1);
            post(WM_KEYUP, VK_F1);
        }
        frame();
        EXPECT_EQ(screenshots(), before + 1);
        frame();
        EXPECT_EQ(screenshots(), before + 1) << "the tap acts in one frame only";
    }
    EXPECT_EQ(newRecords(), "<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n"
                            "<-> Saving screen001.tga\n<-> Saved Screenshot: screen001.tga\n");
}

TEST_F(FrameKeys, AnEscapeTapWithinOneDrainEndsTheRun) {
    post(WM_KEYDOWN, VK_ESCAPE);
    post(WM_KEYUP, VK_ESCAPE);
    frame();
    // The key-up was drained together with the key-down, yet the frame must still have acted on
    // Escape for this pump to meet the quit message.
    EXPECT_FALSE(window.pumpMessages());
    EXPECT_EQ(window.msg.message, UINT(WM_QUIT));
    window.pumpMessages();
    EXPECT_FALSE(window.keys[VK_ESCAPE]);
}

TEST_F(FrameKeys, AFramesGLErrorFollowsItsScreenshotRecords) {
    // The two errors are reported one per frame in the order injected: the first frame logs its
    // screenshot and then GL_INVALID_VALUE, the second GL_OUT_OF_MEMORY, the third nothing.
    seams::injectGLError(GL_INVALID_VALUE);
    seams::injectGLError(GL_OUT_OF_MEMORY);
    post(WM_KEYDOWN, VK_F1);
    frame();
    frame();
    frame();
    EXPECT_EQ(newRecords(), "<-> Saving screen000.tga\n<-> Saved Screenshot: screen000.tga\n"
                            "<!> OpenGL Error:\n<!> \tGL_INVALID_VALUE\n<!> \tNumeric Argument out of range.\n"
                            "<!> OpenGL Error:\n<!> \tGL_OUT_OF_MEMORY\n<!> \tOut of memory.\n");
}

TEST_F(FrameKeys, EscapePostsTheQuitMessageAfterTheFrameIsShown) {
    post(WM_KEYDOWN, VK_ESCAPE);
    frame();
    EXPECT_FALSE(window.pumpMessages());
    EXPECT_EQ(window.msg.message, UINT(WM_QUIT));
    EXPECT_EQ(window.msg.wParam, WPARAM(0));
    // No key-up was posted, and window outlives the test, so the key is released by hand.
    window.keys[VK_ESCAPE] = false;
}

}  // namespace
