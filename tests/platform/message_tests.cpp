/*
 * Exercises the message queue and window procedures: posting, peeking with and without removal,
 * range filters, dispatch, closing and destruction. Messages enter through PostMessageA and
 * PostQuitMessage, or as X events sent to the window, and come out through PeekMessageA. Only when
 * a test dispatches one does it go on to the window's procedure, which records it in a shared
 * list. That list persists between tests, so those that read it clear it first.
 */
#include "tests/support/gtest_xlib.h"

#include "tests/platform/x_input.h"

namespace {

std::vector<MSG> dispatched;
// Gets a nonzero answer from the recording procedure, so that a result passed back by dispatch can
// be told from the usual 0.
const UINT WM_USER_ANSWER = 0x0410;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    dispatched.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    return message == WM_USER_ANSWER ? 42 : 0;
}

// A procedure that leaves everything to the system, as most windows do.
LRESULT CALLBACK defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, which may call this procedure again: WM_CLOSE destroys
    // the window and so brings WM_DESTROY. The other order would list the inner message first.
    dispatched.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    return DefWindowProcA(window, message, wParam, lParam);
}

class Messages : public ::testing::Test {
protected:
    // The window member is built before SetUp runs, so clearing here also drops anything its
    // creation sent to the procedure.
    void SetUp() override {
        ASSERT_NE(window.hwnd, nullptr);
        dispatched.clear();
    }
    xinput::TestWindow window{recordingProcedure};
};

// Gives the next message's number, or 0 when nothing matches. The default range of 0 to 0 means no
// filter.
UINT nextMessage(UINT removeFlags = PM_REMOVE, UINT filterMin = 0, UINT filterMax = 0) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, filterMin, filterMax, removeFlags)) return 0;
    return msg.message;
}

// Consecutive numbers, so a range from second to third leaves out first and nothing between.
const UINT first = 0x0400;  // WM_USER
const UINT second = 0x0401;
const UINT third = 0x0402;

TEST_F(Messages, ComeOutInTheOrderTheyWentIn) {
    PostMessageA(window.hwnd, first, 1, 2);
    // The quit is posted between two ordinary messages to show that it keeps its place in the
    // queue.
    PostQuitMessage(3);
    PostMessageA(nullptr, second, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window.hwnd);
    EXPECT_EQ(msg.message, first);
    EXPECT_EQ(msg.wParam, WPARAM(1));
    EXPECT_EQ(msg.lParam, LPARAM(2));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, WPARAM(3)) << "the exit code";
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "messages behind the quit stay queued";
    EXPECT_EQ(msg.message, second);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, NoRemoveLeavesTheMessageFirst) {
    PostMessageA(window.hwnd, first, 0, 0);
    PostMessageA(window.hwnd, second, 0, 0);
    EXPECT_EQ(nextMessage(PM_NOREMOVE), first);
    EXPECT_EQ(nextMessage(PM_NOREMOVE), first);
    EXPECT_EQ(nextMessage(), first);
    EXPECT_EQ(nextMessage(), second);
    EXPECT_EQ(nextMessage(), 0u);
}

TEST_F(Messages, RangeFiltersSkipButKeepOtherMessages) {
    PostMessageA(window.hwnd, first, 0, 0);
    PostMessageA(window.hwnd, third, 0, 0);
    PostQuitMessage(0);
    // The range holds a single number, so first is passed over but stays queued. The next call
    // finds neither second nor third left and returns the quit message, although WM_QUIT lies
    // outside its range; first then comes out unfiltered.
    EXPECT_EQ(nextMessage(PM_REMOVE, third, third), third);
    EXPECT_EQ(nextMessage(PM_REMOVE, second, third), UINT(WM_QUIT)) << "the quit message passes any range";
    EXPECT_EQ(nextMessage(), first);
}

TEST_F(Messages, DispatchCallsTheClassProcedure) {
    PostMessageA(window.hwnd, WM_USER_ANSWER, 7, 8);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&msg), 42);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].hwnd, window.hwnd);
    EXPECT_EQ(dispatched[0].wParam, WPARAM(7));
    EXPECT_EQ(dispatched[0].lParam, LPARAM(8));
}

// A message posted without a window has no procedure to go to, so dispatch answers 0 and the
// record stays empty.
TEST_F(Messages, ThreadMessagesAreNotDispatched) {
    PostMessageA(nullptr, first, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_TRUE(dispatched.empty());
}

// The close box: the window manager sends WM_DELETE_WINDOW, which reaches
// the procedure as WM_CLOSE.
void sendDeleteWindow(HWND window) {
    Display* connection = xinput::display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window->xWindow;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    // Format 32 makes the data an array of longs; the first names the protocol and the second
    // carries the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The sync that follows waits until the server has handled the request.
    XSendEvent(connection, window->xWindow, False, NoEventMask, &event);
    XSync(connection, False);
}

TEST_F(Messages, CloseBoxBecomesWmCloseThroughTheProcedure) {
    sendDeleteWindow(window.hwnd);
    const auto taken = xinput::takeUntil(WM_CLOSE);
    ASSERT_FALSE(taken.empty());
    // Taking the message does not run the procedure; the record gets its single entry from the
    // dispatch below.
    const MSG close = taken.back();
    ASSERT_EQ(close.message, UINT(WM_CLOSE));
    EXPECT_EQ(close.hwnd, window.hwnd);
    DispatchMessageA(&close);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].message, UINT(WM_CLOSE));
    EXPECT_EQ(dispatched[0].hwnd, window.hwnd);
}

TEST_F(Messages, OtherClientMessagesAreNotCloses) {
    Display* connection = xinput::display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.hwnd->xWindow;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // Same message type as a close request but a different protocol atom, so a check of the type
    // alone would wrongly report a close.
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_TAKE_FOCUS", False));
    XSendEvent(connection, window.hwnd->xWindow, False, NoEventMask, &event);
    PostMessageA(nullptr, first, 0, 0);  // sent after the client message, so it comes out after it
    const auto taken = xinput::takeUntil(first);
    EXPECT_TRUE(xinput::only(taken, {WM_CLOSE}).empty());
}

TEST(DefaultProcedure, ClosingDestroysTheWindow) {
    dispatched.clear();
    xinput::TestWindow window(defaultProcedure, "DefaultClose");
    ASSERT_NE(window.hwnd, nullptr);
    HWND closed = window.hwnd;
    sendDeleteWindow(closed);
    // Queued for the window before its end, so that the last check can show it does not outlive
    // the window.
    PostMessageA(closed, first, 0, 0);
    const auto taken = xinput::takeUntil(WM_CLOSE);
    ASSERT_FALSE(taken.empty());
    // The default procedure answers WM_CLOSE by destroying the window, and WM_DESTROY reaches the
    // procedure before this call returns.
    DispatchMessageA(&taken.back());
    window.hwnd = nullptr;  // gone already

    ASSERT_GE(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[0].message, UINT(WM_CLOSE));
    EXPECT_EQ(dispatched[1].message, UINT(WM_DESTROY)) << "the window hears of its end";
    // The old handle is used on purpose: calls given a destroyed window must refuse it.
    EXPECT_EQ(GetDC(closed), nullptr);
    EXPECT_FALSE(PostMessageA(closed, first, 0, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "what was queued for it is dropped";
}

TEST(DefaultProcedure, AnswersZeroAndChangesNothing) {
    xinput::TestWindow window(defaultProcedure, "DefaultQuiet");
    ASSERT_NE(window.hwnd, nullptr);
    // Messages a program might expect the system to act on, a screen saver request and Escape
    // among them, must neither close the window nor queue anything.
    EXPECT_EQ(DefWindowProcA(window.hwnd, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(DefWindowProcA(window.hwnd, WM_KEYDOWN, VK_ESCAPE, 1), 0);
    EXPECT_EQ(DefWindowProcA(window.hwnd, WM_SIZE, 0, 0), 0);
    EXPECT_NE(GetDC(window.hwnd), nullptr) << "still there";
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessagesForDestroyedWindows, AreDropped) {
    xinput::TestWindow window(recordingProcedure, "Dropped");
    ASSERT_NE(window.hwnd, nullptr);
    PostMessageA(window.hwnd, first, 0, 0);
    // Belongs to no window, so it is the one message that must survive the destruction.
    PostMessageA(nullptr, second, 0, 0);
    // Adds real X key events to the posted message, so that input on its way to the window is
    // covered as well.
    xinput::key(XK_Escape, true);
    xinput::key(XK_Escape, false);
    EXPECT_TRUE(DestroyWindow(window.hwnd));
    window.hwnd = nullptr;
    // Forgets what the procedure heard during destruction; entries after this point would be calls
    // for a window that is gone.
    dispatched.clear();
    xinput::pause(20);
    std::vector<UINT> left;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        left.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(left, std::vector<UINT>{second});
    EXPECT_TRUE(dispatched.empty());
}

}  // namespace
