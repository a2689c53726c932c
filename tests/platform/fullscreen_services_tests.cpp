/*
 * Checks the window-system calls a program makes around going fullscreen: changing the display
 * mode, hiding the cursor and asking the user a question. Mode requests are built from the X
 * screen's own size and varied one property at a time. Message boxes are observed through captured
 * standard error and their return value, which a test can preset through the seams.
 */
#include "tests/support/gtest_xlib.h"

#include "platform/linux/seams/seams_control.h"
#include "tests/platform/x_input.h"

namespace {

DEVMODEA modeRequest(DWORD width, DWORD height, DWORD bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    // Marks which members are filled in; ChangeDisplaySettings goes by these flags.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    return mode;
}

DWORD screenWidth() { return DWORD(DisplayWidth(xinput::display(), DefaultScreen(xinput::display()))); }
DWORD screenHeight() { return DWORD(DisplayHeight(xinput::display(), DefaultScreen(xinput::display()))); }

TEST(DisplaySettings, TheCurrentModeIsTheOnlyOneOnOffer) {
    DEVMODEA current = modeRequest(screenWidth(), screenHeight(), 32);
    EXPECT_EQ(ChangeDisplaySettingsA(&current, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    DEVMODEA small = modeRequest(320, 240, 32);
    EXPECT_EQ(ChangeDisplaySettingsA(&small, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    // One pixel too wide is enough for a refusal: the size has to match exactly, not just nearly.
    DEVMODEA wider = modeRequest(screenWidth() + 1, screenHeight(), 32);
    EXPECT_EQ(ChangeDisplaySettingsA(&wider, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    DEVMODEA fewerColours = modeRequest(screenWidth(), screenHeight(), 16);
    EXPECT_EQ(ChangeDisplaySettingsA(&fewerColours, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
}

TEST(DisplaySettings, RestoringAlwaysSucceeds) {
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
}

// Each call returns the new count. The sequence expects a count of 0 at the start and ends on 0,
// so it leaves the process-wide count as it found it.
TEST(Cursor, ShowCursorCountsLikeWindows) {
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
}

class MessageBox : public ::testing::Test {
protected:
    // A preset answer or forced failure must not reach the next test.
    void TearDown() override { seams::resetAll(); }
};

TEST_F(MessageBox, WritesCaptionAndTextToStandardError) {
    testing::internal::CaptureStderr();
    MessageBoxA(nullptr, "Use Windowed Mode Instead?", "Calorith", MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Calorith: Use Windowed Mode Instead?\n");
}

TEST_F(MessageBox, AnswersNoToQuestionsAndOkOtherwise) {
    // Captured only to keep the messages out of the test output; the text itself is not checked
    // here.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Fullscreen?", "Start FullScreen", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Failed.", "Error", MB_OK | MB_ICONSTOP), IDOK);
    testing::internal::GetCapturedStderr();
}

TEST_F(MessageBox, TestsCanGiveTheAnswer) {
    seams::setMessageBoxAnswer(IDYES);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Fullscreen?", "Start FullScreen", MB_YESNO | MB_ICONQUESTION), IDYES);
    testing::internal::GetCapturedStderr();
}

}  // namespace
