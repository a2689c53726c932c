// The window's input state as the frame code sees it: the system's own
// message pump and window procedure over real X input on a real window.
#include "tests/support/gtest_xlib.h"

#include "framework/gl_window.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/platform/x_input.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Each test gets a fresh window of its own, but the pump and the mouse poll work on the one global
// `window`, so the fixture attaches that global to the test's window and resets its input state.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testWindow.hwnd, nullptr);
        window.hWnd = testWindow.hwnd;
        std::fill(std::begin(window.keys), std::end(window.keys), false);
        window.leftButtonDown = window.rightButtonDown = false;
        std::memset(&window.msg, 0, sizeof window.msg);
    }
    void TearDown() override {
        // testWindow is destroyed only after TearDown, so the global lets go of the handle while
        // it is still valid.
        window.hWnd = nullptr;
        xinput::drainQueue();
    }

    // The next pump sees everything up to the first message of this kind.
    static void waitFor(UINT message) { ASSERT_TRUE(xinput::waitQueued(message)) << "message " << message; }

    // X delivers button events to the window under the pointer, so the button tests call this
    // before they press. The client point (10, 20) is converted because the pointer moves in
    // screen coordinates.
    void pointAtWindow() {
        const POINT inside = testWindow.screenPoint(10, 20);
        xinput::movePointer(inside.x, inside.y);
    }

    xinput::TestWindow testWindow{WindowProc, "OpenGL"};
};

TEST_F(WindowInput, HeldKeyStaysDownUntilItsKeyUp) {
    xinput::key(XK_F1, true);
    // Input travels through the X server, so a pump made straight after the key could find the
    // queue still empty.
    waitFor(WM_KEYDOWN);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.keys[VK_F1]);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.keys[VK_F1]) << "a level, not an edge";
    xinput::key(XK_F1, false);
    waitFor(WM_KEYUP);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_FALSE(window.keys[VK_F1]);
}

// A tap of real keys, press and release with nothing between them: the
// drain that takes both holds the key down for the frame after it.
TEST_F(WindowInput, PressAndReleaseInOneDrainHoldTheKeyForOneFrame) {
    xinput::tap(XK_p);
    // Waiting for the release, not the press, makes sure that both messages are queued and one
    // drain takes the pair.
    waitFor(WM_KEYUP);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.keys['P']) << "the press is not lost";
    EXPECT_EQ(window.msg.message, UINT(WM_KEYUP)) << "the last message the drain took";
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_FALSE(window.keys['P']) << "let go at the next drain";
}

// The key level each drain leaves, for the key messages queued before it.
struct DrainCase {
    const char* name;
    std::vector<UINT> heldBefore;  // drained by an earlier pump
    std::vector<UINT> inThisDrain;
    bool downAfterThisDrain;
    // The next drain has no new messages, so a change here can only be a release held over from
    // the drain before.
    bool downAfterTheNext;
};

// A drain that contains a press leaves the key down, whatever follows it. The next drain lets go
// only if the last message was a release: down, up, down, up gives true then false, while down,
// up, down gives true twice. A release without a press in its own drain takes effect at once.
const DrainCase drainCases[] = {
    {"press and release in one pump", {}, {WM_KEYDOWN, WM_KEYUP}, true, false},
    {"press only", {}, {WM_KEYDOWN}, true, true},
    {"release only", {WM_KEYDOWN}, {WM_KEYUP}, false, false},
    {"two taps in one pump", {}, {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}, true, false},
    {"a tap, then a press held", {}, {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN}, true, true},
    {"a held key released and pressed again", {WM_KEYDOWN}, {WM_KEYUP, WM_KEYDOWN}, true, true},
    {"a held key's repeat and its release", {WM_KEYDOWN}, {WM_KEYDOWN, WM_KEYUP}, true, false},
    {"a release of a key never pressed", {}, {WM_KEYUP}, false, false},
};

TEST_F(WindowInput, EveryPressIsSeenByOneFrameAtLeast) {
    for (const DrainCase& drain : drainCases) {
        SCOPED_TRACE(drain.name);
        // The pump comes first so that a release held over from the previous case is done with;
        // the key is then cleared by hand because cases such as "press only" end with it down.
        window.pumpMessages();
        window.keys[VK_F1] = false;
        const auto post = [this](const std::vector<UINT>& messages) {
            // Posted messages go straight into the queue, so no wait is needed before the pump,
            // and the case alone decides what shares a drain.
            for (UINT message : messages) PostMessageA(testWindow.hwnd, message, VK_F1, 0);
        };
        post(drain.heldBefore);
        EXPECT_TRUE(window.pumpMessages());
        post(drain.inThisDrain);
        EXPECT_TRUE(window.pumpMessages());
        EXPECT_EQ(window.keys[VK_F1], drain.downAfterThisDrain) << "after the drain that takes the messages";
        EXPECT_TRUE(window.pumpMessages());
        EXPECT_EQ(window.keys[VK_F1], drain.downAfterTheNext) << "after the next drain";
        EXPECT_FALSE(window.keys['P']) << "another key";
    }
}

TEST_F(WindowInput, AutoRepeatSetsAClearedKeyAgain) {
    xinput::FastAutoRepeat fast;
    xinput::key(XK_F1, true);
    waitFor(WM_KEYDOWN);
    EXPECT_TRUE(window.pumpMessages());
    ASSERT_TRUE(window.keys[VK_F1]);
    window.keys[VK_F1] = false;  // what the frame does after a screenshot
    // The pump above took the first WM_KEYDOWN, so this wait can only be met by a repeat of the
    // key still held.
    waitFor(WM_KEYDOWN);         // the first repeat
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.keys[VK_F1]);
    xinput::key(XK_F1, false);
    waitFor(WM_KEYUP);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_FALSE(window.keys[VK_F1]);
}

TEST_F(WindowInput, QuitEndsTheDrainAndLeavesLaterMessagesQueued) {
    xinput::key(XK_p, true);
    waitFor(WM_KEYDOWN);
    // Posted only once P is queued, which fixes the order as P, quit, U. The first pump records P,
    // stops at the quit and returns false, and U is left for the pump after it.
    PostQuitMessage(0);
    xinput::key(XK_u, true);
    xinput::pause(20);

    EXPECT_FALSE(window.pumpMessages());
    EXPECT_EQ(window.msg.message, UINT(WM_QUIT));
    EXPECT_EQ(window.msg.wParam, WPARAM(0));
    EXPECT_TRUE(window.keys['P']);
    EXPECT_FALSE(window.keys['U']) << "behind the quit message";
    MSG next;
    // PM_NOREMOVE looks at U's message without taking it, so the next pump can still record it.
    ASSERT_TRUE(PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(next.message, UINT(WM_KEYDOWN));
    EXPECT_EQ(next.wParam, WPARAM('U'));

    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.keys['U']);
    // The X server keeps a pressed key down until it is released, so both are let go here to keep
    // them from reaching later tests.
    xinput::key(XK_p, false);
    xinput::key(XK_u, false);
}

TEST_F(WindowInput, KeysPressedWithAltAreNotRecorded) {
    xinput::key(XK_Alt_L, true);
    xinput::key(XK_p, true);
    waitFor(WM_SYSKEYDOWN);
    // Alt's own press is a WM_SYSKEYDOWN too, so the wait may end before P's message has come; the
    // pause gives it time to arrive.
    xinput::pause(20);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_FALSE(window.keys['P']);
    EXPECT_FALSE(window.keys[VK_MENU]);
    xinput::key(XK_p, false);
    xinput::key(XK_Alt_L, false);
}

// Sends the WM_DELETE_WINDOW client message that a window manager sends for the close box. It
// should arrive as WM_CLOSE, and the window procedure's answer to that posts the quit.
TEST_F(WindowInput, CloseBoxPostsTheQuitThroughTheWindowProcedure) {
    Display* connection = xinput::display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = testWindow.hwnd->xWindow;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    XSendEvent(connection, testWindow.hwnd->xWindow, False, NoEventMask, &event);
    waitFor(WM_CLOSE);

    EXPECT_FALSE(window.pumpMessages()) << "WM_CLOSE posts the quit, which ends the same drain";
    EXPECT_EQ(window.msg.message, UINT(WM_QUIT));
    EXPECT_EQ(window.msg.wParam, WPARAM(0));
    EXPECT_NE(GetDC(testWindow.hwnd), nullptr) << "the window stays until it is destroyed";
}

TEST_F(WindowInput, ButtonFlagsLastUntilAPollFindsTheButtonUp) {
    pointAtWindow();
    xinput::button(Button1, true);
    xinput::button(Button3, true);
    // The right button goes down second, so once its message is queued the left button's is queued
    // ahead of it.
    waitFor(WM_RBUTTONDOWN);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.leftButtonDown);
    EXPECT_TRUE(window.rightButtonDown);
    // This poll also uses up the report of a press since the last poll, which would otherwise keep
    // the flags set at the poll after the release.
    window.updateMouse();
    EXPECT_TRUE(window.leftButtonDown) << "still held";
    EXPECT_TRUE(window.rightButtonDown);

    xinput::button(Button1, false);
    xinput::button(Button3, false);
    // No pump runs between the release and this poll, so it is updateMouse that clears the flags,
    // not the button-up messages.
    window.updateMouse();
    EXPECT_FALSE(window.leftButtonDown);
    EXPECT_FALSE(window.rightButtonDown);
}

// A click shorter than a frame is still seen: the down message sets the
// flag, and the poll after it reports the press since the previous poll.
TEST_F(WindowInput, ShortClickIsSeenForOneMoreFrame) {
    pointAtWindow();
    xinput::button(Button1, true);
    xinput::button(Button1, false);
    // With the release already queued, the pump takes both messages, and the flag still being set
    // shows that the up message does not clear it.
    waitFor(WM_LBUTTONUP);
    EXPECT_TRUE(window.pumpMessages());
    EXPECT_TRUE(window.leftButtonDown);
    EXPECT_FALSE(window.rightButtonDown);
    window.updateMouse();
    EXPECT_TRUE(window.leftButtonDown) << "the press since the last poll keeps it";
    // The button is up and the earlier poll has consumed the press, so nothing keeps the flag any
    // longer.
    window.updateMouse();
    EXPECT_FALSE(window.leftButtonDown);
}

// As the frame loop does: the pump, then the poll.
void moveAndPoll(int x, int y) {
    xinput::movePointer(x, y);
    ASSERT_TRUE(xinput::waitQueued(WM_MOUSEMOVE));
    ASSERT_TRUE(window.pumpMessages());
    window.updateMouse();
}

TEST_F(WindowInput, MousePositionIsInScreenCoordinates) {
    moveAndPoll(100, 120);
    moveAndPoll(130, 90);
    EXPECT_EQ(window.oldMouseX, 100);
    EXPECT_EQ(window.oldMouseY, 120);
    EXPECT_EQ(window.mouseX, 130);
    EXPECT_EQ(window.mouseY, 90);
}

// Frames without pointer messages do not ask where the pointer is (under
// Wine each ask is a server round trip); the first frame after one does.
TEST_F(WindowInput, PointerIsAskedOnlyAfterItMovedOverTheWindow) {
    moveAndPoll(60, 70);
    seams::resetAll();
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(window.pumpMessages());
        window.updateMouse();
    }
    EXPECT_EQ(seams::callsMade("GetCursorPos"), 0) << "nothing moved";
    EXPECT_EQ(window.mouseX, 60);
    EXPECT_EQ(window.oldMouseX, 60) << "the previous poll's position";

    moveAndPoll(90, 50);
    EXPECT_EQ(seams::callsMade("GetCursorPos"), 1);
    EXPECT_EQ(window.oldMouseX, 60);
    EXPECT_EQ(window.mouseX, 90);
    EXPECT_EQ(window.mouseY, 50);
}

// A failed ask keeps the last position and is made again next frame.
TEST_F(WindowInput, FailedPointerAskIsRepeated) {
    moveAndPoll(40, 45);
    seams::resetAll();
    seams::failCall("GetCursorPos#1");
    moveAndPoll(80, 85);
    EXPECT_EQ(window.mouseX, 40);
    ASSERT_TRUE(window.pumpMessages());
    window.updateMouse();
    EXPECT_EQ(seams::callsMade("GetCursorPos"), 2);
    EXPECT_EQ(window.mouseX, 80);
    EXPECT_EQ(window.mouseY, 85);
    seams::resetAll();
}

}  // namespace
