/*
 * Drives the X pointer and its buttons and checks what a Windows program sees of them: button and
 * move messages, GetAsyncKeyState and GetCursorPos. Each test starts with the pointer at client
 * point 40, 30 and a drained queue, so the messages it takes come from its own actions. Points are
 * given in client coordinates and converted to screen ones for the X server; the messages must
 * bring the client values back.
 */
#include "tests/support/gtest_xlib.h"

#include "tests/platform/x_input.h"

#include <X11/keysym.h>

namespace {

LRESULT CALLBACK quietProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Bits of a mouse message's wParam that tell which buttons and keys are held.
const WPARAM leftButtonFlag = 0x0001;
const WPARAM rightButtonFlag = 0x0002;
const WPARAM shiftFlag = 0x0004;
const WPARAM middleButtonFlag = 0x0010;

// The cast to short restores the sign of a 16-bit coordinate: the word 0xFFFD becomes -3, where
// the bare mask would give 65533.
int lowWord(LPARAM lParam) { return short(lParam & 0xFFFF); }
int highWord(LPARAM lParam) { return short((lParam >> 16) & 0xFFFF); }

class Mouse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window.hwnd, nullptr);
        // The move itself queues events, which is why the drain comes after it.
        moveTo(40, 30);
        xinput::drainQueue();
    }
    void moveTo(int x, int y) {
        const POINT screen = window.screenPoint(x, y);
        xinput::movePointer(screen.x, screen.y);
    }
    xinput::TestWindow window{quietProcedure};
};

// Ties an X button number to its pair of messages, its wParam flag and its virtual key.
struct ButtonCase {
    unsigned xButton;
    UINT down;
    UINT up;
    WPARAM flag;
    int virtualKey;
};

class MouseButton : public Mouse, public ::testing::WithParamInterface<ButtonCase> {};

// No move is made here, so both messages must carry the point from SetUp, 40 and 30.
TEST_P(MouseButton, GivesDownAndUpAtTheClientPoint) {
    xinput::button(GetParam().xButton, true);
    xinput::button(GetParam().xButton, false);
    const auto taken = xinput::only(xinput::takeUntil(GetParam().up), {GetParam().down, GetParam().up});
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, GetParam().down);
    EXPECT_EQ(taken[1].message, GetParam().up);
    for (const MSG& each : taken) {
        EXPECT_EQ(each.hwnd, window.hwnd);
        EXPECT_EQ(lowWord(each.lParam), 40);
        EXPECT_EQ(highWord(each.lParam), 30);
    }
    EXPECT_EQ(taken[0].wParam, GetParam().flag) << "the button is down during its down message";
    EXPECT_EQ(taken[1].wParam, WPARAM(0)) << "and up during its up message";
}

// The top bit of the state says the button is down now; the lowest says it was pressed since the
// last query, and each query clears it. So the first query while held gives 0x8001 and the second
// 0x8000. After the release the result is 0, as the press has already been reported.
TEST_P(MouseButton, AsyncStateIsDownWhileHeldAndRemembersThePress) {
    const int code = GetParam().virtualKey;
    GetAsyncKeyState(code);  // forget earlier presses
    EXPECT_EQ(GetAsyncKeyState(code), 0);
    xinput::button(GetParam().xButton, true);
    xinput::pause(10);
    // The result is a signed 16-bit value, negative when the top bit is set, so it is made
    // unsigned before comparing with 0x8001.
    EXPECT_EQ(std::uint16_t(GetAsyncKeyState(code)), 0x8001) << "down, and pressed since the last query";
    EXPECT_EQ(std::uint16_t(GetAsyncKeyState(code)), 0x8000);
    xinput::button(GetParam().xButton, false);
    EXPECT_EQ(GetAsyncKeyState(code), 0);
}

// X numbers the middle button 2 and the right one 3.
const ButtonCase buttonCases[] = {
    {Button1, WM_LBUTTONDOWN, WM_LBUTTONUP, leftButtonFlag, VK_LBUTTON},
    {Button2, WM_MBUTTONDOWN, WM_MBUTTONUP, middleButtonFlag, VK_MBUTTON},
    {Button3, WM_RBUTTONDOWN, WM_RBUTTONUP, rightButtonFlag, VK_RBUTTON},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButton, ::testing::ValuesIn(buttonCases));

TEST_F(Mouse, MovesCarryClientCoordinatesAndHeldButtons) {
    xinput::key(XK_Shift_L, true);
    xinput::button(Button1, true);
    moveTo(7, 300);  // below the client area: coordinates go on past its edge
    const auto moves = xinput::only(xinput::takeUntil(WM_MOUSEMOVE), {WM_MOUSEMOVE});
    // Button and Shift are let go before the first ASSERT, since a failure there would return and
    // leave them held for later tests.
    xinput::button(Button1, false);
    xinput::key(XK_Shift_L, false);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(lowWord(moves[0].lParam), 7);
    EXPECT_EQ(highWord(moves[0].lParam), 300);
    // Left button and Shift together: 0x0001 | 0x0004 = 0x0005.
    EXPECT_EQ(moves[0].wParam, leftButtonFlag | shiftFlag);
}

TEST_F(Mouse, CoordinatesLeftOfTheWindowArePackedAsNegativeWords) {
    xinput::button(Button1, true);  // holding a button keeps the pointer's events with the window
    moveTo(-3, 5);
    const auto moves = xinput::only(xinput::takeUntil(WM_MOUSEMOVE), {WM_MOUSEMOVE});
    xinput::button(Button1, false);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(lowWord(moves[0].lParam), -3);
    EXPECT_EQ(highWord(moves[0].lParam), 5);
    // Here -3 and 5 pack to 0x0005FFFD. If the negative x were widened without being cut to 16
    // bits, its sign would fill the upper half of lParam.
    EXPECT_EQ(moves[0].lParam >> 32, 0) << "the two words fill the low 32 bits only";
}

TEST_F(Mouse, CursorPositionIsOnTheScreen) {
    xinput::movePointer(321, 123);
    POINT point{};
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 321);
    EXPECT_EQ(point.y, 123);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

// Over the window, from the events alone: GetCursorPos sends the server
// nothing. Leaving, the pointer's last event has where it went.
TEST_F(Mouse, CursorPositionComesFromThePointersEvents) {
    const POINT clientPoints[] = {{10, 12}, {55, 40}, {340, 20}};
    for (const POINT& client : clientPoints) {
        const POINT screen = window.screenPoint(client.x, client.y);
        xinput::movePointer(screen.x, screen.y);
        // Xlib numbers its requests in order, so an unchanged next number after the call proves
        // that none was sent in between.
        const unsigned long nextRequest = XNextRequest(xinput::display());
        POINT point{};
        ASSERT_TRUE(GetCursorPos(&point));
        EXPECT_EQ(XNextRequest(xinput::display()), nextRequest) << "no request for " << client.x << ", " << client.y;
        EXPECT_EQ(point.x, screen.x);
        EXPECT_EQ(point.y, screen.y);
    }
}

TEST_F(Mouse, AsyncKeyStateKnowsKeysToo) {
    // Both codes are queried because each could still report a press made by an earlier test.
    GetAsyncKeyState(VK_LSHIFT);
    GetAsyncKeyState(VK_SHIFT);
    xinput::key(XK_Shift_L, true);
    // The plain code answers for either Shift key, while the sided ones answer for their own. The
    // mask leaves the pressed-since bit out of the comparison, but the query still clears it, so
    // the state after the release is exactly 0.
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_LSHIFT) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_RSHIFT) & 0x8000, 0);
    xinput::key(XK_Shift_L, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    GetAsyncKeyState(VK_ESCAPE);  // forget presses by earlier tests
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    EXPECT_EQ(GetAsyncKeyState(0x1234), 0) << "no such code";
}

}  // namespace
