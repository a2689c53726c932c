/*
 * Drives Win32 window calls that are carried out on X11 and checks the outcome from both sides:
 * the values returned to the caller, and what the X server holds, read back with plain Xlib
 * requests. A test typically registers a class, makes a window of it through the two helpers, then
 * follows the handle's xWindow to the X side. Class names and the message queue outlive a single
 * test, so windows are destroyed before their class is unregistered, and a leftover of either can
 * upset a later test. Other X clients are played over connections of their own, failures are
 * injected through the seams, and the case without a server runs in a child process.
 */
#include "tests/support/gtest_xlib.h"

#include "platform/linux/seams/seams_control.h"
#include "platform/linux/x11/connection.h"
#include "tests/platform/x_input.h"

#include <X11/Xatom.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Answers 0 to every message and hands nothing on to a default procedure, so what the tests
// observe comes from the window calls and not from message handling.
LRESULT CALLBACK quietProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

const DWORD windowedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
const DWORD windowedExStyle = WS_EX_CLIENTEDGE;
// Added by createWindow to every style it is given, but only after the frame has been worked out
// from the bare style.
const DWORD clipping = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// Returns 0 when the class is refused. The name has to be unregistered again by the caller, or the
// next registration of it fails.
ATOM registerClass(const char* name, WNDPROC procedure = quietProcedure, UINT style = CS_OWNDC) {
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass);
}

// Takes the size of the client area and derives the outer size CreateWindowExA wants. With the
// windowed styles, 320 by 240 becomes the rectangle (-5, -28, 325, 245), so the window is asked
// for as 330 by 273. The menu argument is fixed at FALSE. Returns null when creation fails.
HWND createWindow(const char* className, const char* title, DWORD style, DWORD exStyle, int clientWidth,
                  int clientHeight, int x = 0, int y = 0) {
    RECT outline = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outline, style, FALSE, exStyle);
    return CreateWindowExA(exStyle, className, title, style | clipping, x, y, outline.right - outline.left,
                           outline.bottom - outline.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Asks the X server for the size instead of trusting the handle's own fields. The ASSERT leaves
// only this helper, so the calling test carries on after a failure here.
void expectClientSize(HWND window, unsigned width, unsigned height) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned actualWidth = 0, actualHeight = 0, border = 0, depth = 0;
    ASSERT_TRUE(
        XGetGeometry(xinput::display(), window->xWindow, &root, &x, &y, &actualWidth, &actualHeight, &border, &depth));
    EXPECT_EQ(actualWidth, width);
    EXPECT_EQ(actualHeight, height);
}

struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    BOOL menu;
    RECT expected;  // what Windows makes of (0, 0, 320, 240)
};

// The rows build on each other. A caption alone takes 3 at the sides and 26 at the top; the client
// edge adds 2 all round, giving 5 and 28. The sizing border of an overlapped window gives 8 and
// 31, WS_EX_WINDOWEDGE changes nothing, and a menu moves only the top, from -31 to -51.
const FrameCase frameCases[] = {
    {"Windowed", windowedStyle, windowedExStyle, FALSE, {-5, -28, 325, 245}},
    {"CaptionOnly", WS_CAPTION | WS_SYSMENU, 0, FALSE, {-3, -26, 323, 243}},
    {"Overlapped", WS_OVERLAPPEDWINDOW, 0, FALSE, {-8, -31, 328, 248}},
    {"OverlappedWindowEdge", WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, FALSE, {-8, -31, 328, 248}},
    {"OverlappedWithMenu", WS_OVERLAPPEDWINDOW, 0, TRUE, {-8, -51, 328, 248}},
    {"Fullscreen", WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, FALSE, {0, 0, 320, 240}},
    {"PopupBorder", WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 321, 241}},
};

class WindowFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(WindowFrame, AdjustWindowRectExAddsTheFrameWindowsDraws) {
    RECT rect = {0, 0, 320, 240};
    ASSERT_TRUE(AdjustWindowRectEx(&rect, GetParam().style, GetParam().menu, GetParam().exStyle));
    EXPECT_EQ(rect.left, GetParam().expected.left);
    EXPECT_EQ(rect.top, GetParam().expected.top);
    EXPECT_EQ(rect.right, GetParam().expected.right);
    EXPECT_EQ(rect.bottom, GetParam().expected.bottom);
}

// The program sizes its window with AdjustWindowRectEx; the X window must
// then be exactly the client size it asked for.
TEST_P(WindowFrame, CreateWindowExAGivesBackTheClientSize) {
    // Returning here counts the menu row as passed; it is still checked by the rectangle test
    // above.
    if (GetParam().menu) return;  // the layer has no menus to give a window
    ASSERT_NE(registerClass("FrameTest"), 0);
    // Besides the usual size, the smallest possible client area and one with odd dimensions, where
    // a rounding or off-by-one slip in the frame sums would show.
    for (const auto& size : {std::pair<int, int>{320, 240}, {1, 1}, {641, 479}}) {
        HWND window = createWindow("FrameTest", "Frame", GetParam().style, GetParam().exStyle, size.first, size.second);
        ASSERT_NE(window, nullptr);
        expectClientSize(window, unsigned(size.first), unsigned(size.second));
        EXPECT_EQ(window->clientWidth, size.first);
        EXPECT_EQ(window->clientHeight, size.second);
        // Each window has to go before the next step: a class with a living window cannot be
        // unregistered, and the next row of the table registers the same name again.
        EXPECT_TRUE(DestroyWindow(window));
    }
    EXPECT_TRUE(UnregisterClassA("FrameTest", GetModuleHandleA(nullptr)));
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Styles, WindowFrame, ::testing::ValuesIn(frameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// Reads a property of 8-bit items as text. The length of 1024 counts 32-bit units, so up to 4096
// bytes come back. A property that is absent or has another type gives an empty string, which
// makes the caller's comparison fail instead of crashing.
std::string textProperty(Window window, const char* name, const char* type) {
    Display* connection = xinput::display();
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection, window, XInternAtom(connection, name, False), 0, 1024, False,
                       XInternAtom(connection, type, False), &actualType, &format, &count, &remaining, &data);
    // Built from the item count, not up to the first zero byte, so a stray terminator inside the
    // property would show up as a difference.
    std::string text = data ? std::string(reinterpret_cast<char*>(data), count) : "";
    if (data) XFree(data);
    return text;
}

// Gives each test a fresh, not yet shown window of 320 by 240. A failed ASSERT in SetUp skips the
// test body but TearDown still runs, which is why the handle starts as null and is tested before
// it is destroyed.
class WindowProperties : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(registerClass("OpenGL"), 0);
        // The accented letters are single Latin-1 bytes, so a title passed through unconverted
        // differs from its UTF-8 form.
        window = createWindow("OpenGL", "Calorith \xE9t\xE9", windowedStyle, windowedExStyle, 320, 240);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) DestroyWindow(window);
        UnregisterClassA("OpenGL", GetModuleHandleA(nullptr));
        // Messages left over from this window would otherwise be taken by the next test that reads
        // the queue.
        xinput::drainQueue();
    }
    HWND window = nullptr;
};

TEST_F(WindowProperties, TitleIsSetForOldAndNewWindowManagers) {
    EXPECT_EQ(textProperty(window->xWindow, "WM_NAME", "STRING"), "Calorith \xE9t\xE9");
    // Each E9 byte has to arrive as the UTF-8 pair C3 A9, while the older property above keeps the
    // original byte.
    EXPECT_EQ(textProperty(window->xWindow, "_NET_WM_NAME", "UTF8_STRING"), "Calorith \xC3\xA9t\xC3\xA9");
}

// Desktop entries and window rules match the class: the window's title,
// not the Win32 class every such program registers.
TEST_F(WindowProperties, ClassHintIsTheProgramNameAndTheTitle) {
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(xinput::display(), window->xWindow, &hint));
    EXPECT_STREQ(hint.res_name, program_invocation_short_name);
    EXPECT_STREQ(hint.res_class, "Calorith \xE9t\xE9");
    XFree(hint.res_name);
    XFree(hint.res_class);
}

TEST_F(WindowProperties, ResourceNameFromTheEnvironmentAndAnUntitledWindowsClass) {
    // Set only around the creation, and removed before the first ASSERT, so that a failure cannot
    // leave the variable behind for later tests.
    setenv("RESOURCE_NAME", "fire", 1);
    HWND untitled = createWindow("OpenGL", "", windowedStyle, windowedExStyle, 100, 100);
    unsetenv("RESOURCE_NAME");
    ASSERT_NE(untitled, nullptr);
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(xinput::display(), untitled->xWindow, &hint));
    EXPECT_STREQ(hint.res_name, "fire");
    // With an empty title the hint falls back to the Win32 class name.
    EXPECT_STREQ(hint.res_class, "OpenGL");
    XFree(hint.res_name);
    XFree(hint.res_class);
    // TearDown knows only the fixture's own window; if this one stayed alive, the class would
    // still be in use and could not be unregistered.
    DestroyWindow(untitled);
}

// Reads a property of 32-bit items. Xlib delivers these as an array of long, 8 bytes each on
// 64-bit Linux, so the data must be walked as long and not as a 32-bit type. A missing property or
// one of another format gives an empty vector.
std::vector<long> cardinalProperty(Window window, const char* name) {
    Display* connection = xinput::display();
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection, window, XInternAtom(connection, name, False), 0, 1 << 20, False, XA_CARDINAL,
                       &actualType, &format, &count, &remaining, &data);
    std::vector<long> values;
    if (data && format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return values;
}

TEST_F(WindowProperties, NamesTheProcessAndTheMachineThatOwnIt) {
    EXPECT_EQ(cardinalProperty(window->xWindow, "_NET_WM_PID"), std::vector<long>{long(getpid())});
    // The zeroed array and the length one short of its size guarantee a terminator even if the
    // host name fills the buffer.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(textProperty(window->xWindow, "WM_CLIENT_MACHINE", "STRING"), host);
}

// Black to red to yellow as the display pass maps heat: green is red
// squared, blue is always off; the fire burns from the bottom.
TEST_F(WindowProperties, TheIconIsAFireInTheFiresPalette) {
    // The layout is width, height, then one ARGB value per pixel, row by row from the top.
    const std::vector<long> icon = cardinalProperty(window->xWindow, "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u);
    const long width = icon[0], height = icon[1];
    EXPECT_EQ(width, 48);
    // Exactly one image, with nothing after it. This must hold before the loop, which indexes the
    // vector without a bounds check.
    ASSERT_EQ(icon.size(), std::size_t(2 + width * height));
    long bottomRed = 0, topRed = 0, yellow = 0, black = 0;
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            // Xlib hands 32-bit items over as longs, sign-extended.
            const unsigned long pixel = static_cast<unsigned long>(icon[std::size_t(2 + y * width + x)]) & 0xFFFFFFFFul;
            const double red = double((pixel >> 16) & 0xFF) / 255.0, green = double((pixel >> 8) & 0xFF) / 255.0;
            ASSERT_EQ(pixel >> 24, 0xFFu) << x << "," << y;
            ASSERT_EQ(pixel & 0xFF, 0u) << x << "," << y;
            // A red of 128 is about 0.502, its square about 0.252, which is 64 out of 255. The
            // tolerance of one and a half steps leaves room for rounding both channels to whole
            // bytes.
            ASSERT_NEAR(green, red * red, 1.5 / 255.0) << x << "," << y;
            if (y == 0) topRed += long(red * 255);
            if (y == height - 1) bottomRed += long(red * 255);
            // Comparing for equality is exact here, since 255 / 255.0 is precisely 1.0. Full red
            // with full green is the yellow end of the palette.
            yellow += red == 1.0 && green == 1.0;
            black += red == 0.0;
        }
    }
    EXPECT_GT(bottomRed, topRed);
    // More than a tenth of the picture must be at each end of the palette, so a flat or nearly
    // uniform image does not pass.
    EXPECT_GT(yellow, width * height / 10);
    EXPECT_GT(black, width * height / 10);
}

TEST_F(WindowProperties, WithoutSizingBorderTheSizeIsFixed) {
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(xinput::display(), window->xWindow, &hints, &supplied));
    // Both flags must be set before the fields mean anything; equal minimum and maximum are how X
    // tells a window manager that a window cannot be resized.
    ASSERT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(hints.min_width, 320);
    EXPECT_EQ(hints.max_width, 320);
    EXPECT_EQ(hints.min_height, 240);
    EXPECT_EQ(hints.max_height, 240);
}

TEST_F(WindowProperties, SizingBorderLeavesTheSizeFree) {
    // WS_OVERLAPPEDWINDOW contains the sizing border that the fixture's style lacks.
    HWND sizable = createWindow("OpenGL", "Sizable", WS_OVERLAPPEDWINDOW, 0, 200, 100);
    ASSERT_NE(sizable, nullptr);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(xinput::display(), sizable->xWindow, &hints, &supplied));
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), 0);
    DestroyWindow(sizable);
}

TEST_F(WindowProperties, TakesPartInTheCloseProtocol) {
    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(xinput::display(), window->xWindow, &protocols, &count));
    // The checks below depend on the order in which the two protocols are listed, not just on
    // their presence.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(protocols[0], XInternAtom(xinput::display(), "WM_DELETE_WINDOW", False));
    EXPECT_EQ(protocols[1], XInternAtom(xinput::display(), "_NET_WM_PING", False));
    XFree(protocols);
}

// A window manager pings the window and waits for the same message on the
// root window; the message pump answers while the program runs.
TEST_F(WindowProperties, AnswersAPingOnTheRootWindow) {
    // A second connection plays the window manager, so the ping and its answer really pass through
    // the server between two clients.
    Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    const Window root = DefaultRootWindow(manager);
    // The answer is sent to the root window, and this mask is what lets the manager's connection
    // receive it.
    XSelectInput(manager, root, SubstructureNotifyMask);
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window->xWindow;
    ping.xclient.message_type = XInternAtom(manager, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = long(XInternAtom(manager, "_NET_WM_PING", False));
    // An arbitrary timestamp, there only to be recognised when it comes back.
    ping.xclient.data.l[1] = 4242;
    ping.xclient.data.l[2] = long(window->xWindow);
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(manager, window->xWindow, False, NoEventMask, &ping);
    XSync(manager, False);

    // Since no WM_CLOSE should come, this pumps messages for the full 500 ms, and it is during
    // this pumping that the ping gets answered.
    const auto taken = xinput::takeUntil(WM_CLOSE, 500);
    EXPECT_TRUE(xinput::only(taken, {WM_CLOSE}).empty()) << "a ping is no close request";
    XEvent answer{};
    bool answered = false;
    // Waits up to 200 times 10 ms, about 2 seconds. Other windows' changes under the root arrive
    // here as well, so events are skipped until a client message carries the ping atom.
    for (int wait = 0; wait < 200 && !answered; ++wait) {
        while (!answered && XPending(manager)) {
            XNextEvent(manager, &answer);
            answered = answer.type == ClientMessage && answer.xclient.data.l[0] == ping.xclient.data.l[0];
        }
        if (!answered) xinput::pause(10);
    }
    ASSERT_TRUE(answered);
    // The answer is the ping sent back with only its window field changed to the root; the
    // timestamp and the pinged window stay as they were.
    EXPECT_EQ(answer.xclient.window, root);
    EXPECT_EQ(answer.xclient.data.l[1], 4242);
    EXPECT_EQ(Window(answer.xclient.data.l[2]), window->xWindow);
    XCloseDisplay(manager);
}

TEST_F(WindowProperties, UsesTheDefaultVisual) {
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(xinput::display(), window->xWindow, &attributes));
    EXPECT_EQ(attributes.visual, DefaultVisual(xinput::display(), DefaultScreen(xinput::display())));
}

// WS_VISIBLE notwithstanding, the window appears only with ShowWindow,
// after its GL surface can exist; it then takes the keyboard.
TEST_F(WindowProperties, ShowWindowMapsAndSetForegroundWindowFocuses) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(xinput::display(), window->xWindow, &attributes);
    EXPECT_EQ(attributes.map_state, IsUnmapped);

    // The result is the earlier visibility, not success, so the first call answers FALSE although
    // it works.
    EXPECT_FALSE(ShowWindow(window, SW_SHOW)) << "was not visible before";
    XGetWindowAttributes(xinput::display(), window->xWindow, &attributes);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_TRUE(ShowWindow(window, SW_SHOW)) << "was visible before";

    EXPECT_TRUE(SetForegroundWindow(window));
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(xinput::display(), &focused, &revert);
    EXPECT_EQ(focused, window->xWindow);
    EXPECT_EQ(SetFocus(window), window) << "SetFocus answers the window that had the focus";
}

// A window manager of the test's own, on a connection and a thread of its
// own: for 10 s at most it takes the root's map requests and maps each
// window `delayMs` later.
class RedirectingManager {
public:
    // XSync ensures that the server has handled the redirect before the constructor returns;
    // otherwise a window shown straight afterwards could be mapped without passing through the
    // manager. If no connection can be opened, no thread starts and running() answers false.
    explicit RedirectingManager(int delayMs) : delay(delayMs) {
        connection = XOpenDisplay(nullptr);
        if (!connection) return;
        XSelectInput(connection, DefaultRootWindow(connection), SubstructureRedirectMask);
        XSync(connection, False);
        worker = std::thread([this] { serve(); });
    }
    // The thread uses the connection, so it has to be stopped and joined before the connection
    // closes.
    ~RedirectingManager() {
        stopping = true;
        if (worker.joinable()) worker.join();
        if (connection) XCloseDisplay(connection);
    }
    // X grants the redirect on a window to one client at a time. Reading the mask back from the
    // server tells whether this connection got it, or whether another window manager already holds
    // it.
    bool running() const {
        XWindowAttributes root{};
        return connection && XGetWindowAttributes(connection, DefaultRootWindow(connection), &root) &&
               (root.your_event_mask & SubstructureRedirectMask);
    }
    int requestsTaken() const { return requests; }

private:
    void serve() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stopping && std::chrono::steady_clock::now() < deadline) {
            // XPending comes before poll because events Xlib has already read from the socket no
            // longer make it readable. The 20 ms limit on poll lets the loop notice the stop flag
            // and the deadline while nothing arrives.
            if (!XPending(connection)) {
                pollfd socket = {ConnectionNumber(connection), POLLIN, 0};
                poll(&socket, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(connection, &event);
            if (event.type != MapRequest) continue;
            // Counted before the window is mapped, so the count already includes a request by the
            // time the waiting ShowWindow sees its window appear.
            ++requests;
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            // The redirect applies to other clients' requests; the same call made by the client
            // that holds it really maps the window.
            XMapWindow(connection, event.xmaprequest.window);
            XSync(connection, False);
        }
    }

    Display* connection = nullptr;
    int delay;
    // Written by one thread and read by the other: the test's thread sets the flag and reads the
    // count, the worker does the reverse.
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::thread worker;
};

// Under a window manager the map is only a request: ShowWindow returns once
// the manager has mapped the window, and the focus then goes to it.
TEST_F(WindowProperties, ShowWindowWaitsForAWindowManagerToMapIt) {
    // A delay of 30 ms catches a ShowWindow that returns after merely sending its request; without
    // a delay the answer may come early enough to hide that.
    for (int delayMs : {0, 30}) {
        SCOPED_TRACE(delayMs);
        HWND shown = createWindow("OpenGL", "Calorith", windowedStyle, windowedExStyle, 320, 240);
        ASSERT_NE(shown, nullptr);
        {
            // The inner scope ends the manager, thread included, before the window's state is
            // examined, and frees the redirect for the next round.
            RedirectingManager manager(delayMs);
            ASSERT_TRUE(manager.running());
            EXPECT_FALSE(ShowWindow(shown, SW_SHOW));
            EXPECT_EQ(manager.requestsTaken(), 1);
        }
        XWindowAttributes attributes{};
        XGetWindowAttributes(xinput::display(), shown->xWindow, &attributes);
        EXPECT_EQ(attributes.map_state, IsViewable);
        // The handle's own record has to agree with the map state just read from the server.
        EXPECT_TRUE(shown->mapped);
        EXPECT_TRUE(SetForegroundWindow(shown));
        DestroyWindow(shown);
    }
}

TEST_F(WindowProperties, FocusingAHiddenWindowFailsWithoutAnXError) {
    // X rejects a focus request for a window that is not viewable with a BadMatch error. Both
    // calls must report failure through their results and leave standard error empty.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SetForegroundWindow(window));
    EXPECT_EQ(SetFocus(window), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(WindowProperties, ClientAreaSitsInsideTheFrameOnTheScreen) {
    ShowWindow(window, SW_SHOW);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(xinput::display(), window->xWindow, DefaultRootWindow(xinput::display()), 0, 0, &x, &y,
                          &child);
    // The window is created at (0, 0), so its client area starts where the frame ends: 5 across
    // and 28 down, the same insets as the Windowed row of the frame table.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 28);
}

TEST(WindowClasses, NamesAreUniqueRegardlessOfCase) {
    EXPECT_NE(registerClass("Unique"), 0);
    EXPECT_EQ(registerClass("Unique"), 0);
    EXPECT_EQ(registerClass("UNIQUE"), 0);
    // Lookup ignores case as well, so the class goes away under a different spelling from the one
    // it was registered with.
    EXPECT_TRUE(UnregisterClassA("unique", GetModuleHandleA(nullptr)));
    EXPECT_NE(registerClass("Unique"), 0) << "free again after unregistering";
    EXPECT_TRUE(UnregisterClassA("Unique", nullptr)) << "a null instance is the program's";
}

TEST(WindowClasses, UnregisterFailsForUnknownClassesAndClassesInUse) {
    EXPECT_FALSE(UnregisterClassA("NeverRegistered", GetModuleHandleA(nullptr)));
    ASSERT_NE(registerClass("InUse"), 0);
    HWND window = createWindow("InUse", "In use", windowedStyle, windowedExStyle, 64, 64);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(UnregisterClassA("InUse", GetModuleHandleA(nullptr)));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(UnregisterClassA("InUse", GetModuleHandleA(nullptr)));
}

TEST(WindowClasses, RegistrationNeedsANameAndAProcedure) {
    // One thing is missing at a time: first the procedure with a valid name, then the name with a
    // valid procedure, and last the whole structure.
    WNDCLASSA windowClass{};
    windowClass.lpszClassName = "NoProcedure";
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    windowClass.lpfnWndProc = quietProcedure;
    windowClass.lpszClassName = "";
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
}

TEST(Windows, NeedARegisteredClass) {
    EXPECT_EQ(createWindow("NoSuchClass", "x", windowedStyle, windowedExStyle, 64, 64), nullptr);
}

TEST(Windows, DestroyedWindowsAreNoLongerWindows) {
    ASSERT_NE(registerClass("Destroyed"), 0);
    HWND window = createWindow("Destroyed", "x", windowedStyle, windowedExStyle, 64, 64);
    ASSERT_NE(window, nullptr);
    // Copied while the window exists, because the handle's fields must not be read once it is
    // destroyed; from then on the handle is only passed to calls that are expected to refuse it.
    const Window xWindow = window->xWindow;
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_EQ(GetDC(window), nullptr);

    testing::internal::CaptureStderr();
    XWindowAttributes attributes{};
    {
        // The request waits for the server's reply, so its error has already arrived when the trap
        // is asked. The trap covers just this block and keeps the expected error off standard
        // error.
        x11::ErrorTrap trap;
        XGetWindowAttributes(xinput::display(), xWindow, &attributes);
        EXPECT_TRUE(trap.failed()) << "the X window is gone too";
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    UnregisterClassA("Destroyed", nullptr);
}

TEST(Windows, ChildrenGoWithTheirParent) {
    ASSERT_NE(registerClass("Family"), 0);
    HWND parent = createWindow("Family", "parent", windowedStyle, windowedExStyle, 64, 64);
    ASSERT_NE(parent, nullptr);
    HWND child = CreateWindowExA(0, "Family", nullptr, WS_CHILD, 4, 4, 16, 16, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // Leaves a message waiting for the child, so that destroying the parent has something to clear
    // from the queue.
    PostMessageA(child, 0x0400, 0, 0);
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_FALSE(PostMessageA(child, 0x0400, 0, 0)) << "the child is gone too";
    MSG msg;
    // The message posted earlier must have vanished with its window, and nothing else may be
    // waiting either.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(UnregisterClassA("Family", nullptr)) << "no window of the class is left";
}

TEST(Windows, OwnDeviceContextIsOneAndTheSame) {
    ASSERT_NE(registerClass("OwnDC", quietProcedure, CS_OWNDC | CS_HREDRAW | CS_VREDRAW), 0);
    HWND window = createWindow("OwnDC", "x", windowedStyle, windowedExStyle, 64, 64);
    HWND other = createWindow("OwnDC", "y", windowedStyle, windowedExStyle, 64, 64);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // With CS_OWNDC a window keeps one device context for life, so asking again yields the same
    // handle, while a second window of the class has a different one.
    EXPECT_EQ(GetDC(window), dc);
    EXPECT_NE(GetDC(other), dc);
    EXPECT_EQ(dc->window, window);
    EXPECT_EQ(dc->drawable, GLXDrawable(0)) << "no surface before a pixel format is set";
    EXPECT_EQ(dc->pixelFormat, 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(other, dc), 0) << "not that window's device context";
    EXPECT_EQ(ReleaseDC(window, nullptr), 0);
    DestroyWindow(other);
    DestroyWindow(window);
    UnregisterClassA("OwnDC", nullptr);
}

TEST(Module, HandlesAreStableAndNonNull) {
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
    EXPECT_EQ(GetModuleHandleA("no-such-library.dll"), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_WINLOGO), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

// Each failable call fails when a test asks, and only then.
class InjectedFailure : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { seams::resetAll(); }  // call counts start again
    // Failures are reset first, so that one still armed cannot strike the cleanup calls below.
    void TearDown() override {
        seams::resetAll();
        if (window) DestroyWindow(window);
        UnregisterClassA("Injected", nullptr);
    }
    HWND window = nullptr;
};

// Runs the same sequence of calls for each name and expects exactly the named one to fail on its
// first use. A failed step is repeated so that the rest can go on. For DestroyWindow, the first
// attempt fails and keeps the handle, the second succeeds, and the class can then be unregistered.
TEST_P(InjectedFailure, MakesTheCallFail) {
    const std::string name = GetParam();
    // The suffix picks the call by its count since the reset in SetUp, so #1 is the first one this
    // test makes.
    seams::failCall(name + "#1");
    const ATOM atom = registerClass("Injected");
    EXPECT_EQ(atom == 0, name == "RegisterClassA");
    if (name == "RegisterClassA") {
        ASSERT_NE(registerClass("Injected"), 0) << "only the first call fails";
    }
    window = createWindow("Injected", "x", windowedStyle, windowedExStyle, 64, 64);
    EXPECT_EQ(window == nullptr, name == "CreateWindowExA");
    if (!window) window = createWindow("Injected", "x", windowedStyle, windowedExStyle, 64, 64);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    EXPECT_EQ(dc == nullptr, name == "GetDC");
    if (!dc) dc = GetDC(window);
    EXPECT_EQ(ReleaseDC(window, dc) == 0, name == "ReleaseDC");
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_FAILED, name == "ChangeDisplaySettingsA");
    const BOOL destroyed = DestroyWindow(window);
    EXPECT_EQ(destroyed == FALSE, name == "DestroyWindow");
    if (destroyed) window = nullptr;
    if (window && DestroyWindow(window)) window = nullptr;
    // When this is the call that fails, the class is still registered and TearDown removes it.
    EXPECT_EQ(UnregisterClassA("Injected", nullptr) == FALSE, name == "UnregisterClassA");
}

// Each string serves both as the seam to fail and as the test's name, so it must match the name
// the seam goes by.
INSTANTIATE_TEST_SUITE_P(Calls, InjectedFailure,
                         ::testing::Values("RegisterClassA", "UnregisterClassA", "CreateWindowExA", "DestroyWindow",
                                           "GetDC", "ReleaseDC", "ChangeDisplaySettingsA"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Without an X server a window cannot be made; the call says so by failing,
// and the one line on standard error says why.
TEST(NoDisplay, CreateWindowExAFailsCleanly) {
    // In this style the child runs the test program afresh and executes only this test, so it does
    // not inherit an X connection opened by earlier ones.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if registration works without a server, the window is refused,
    // the queue is empty and the cursor position cannot be read. The parent then checks both that
    // code and the message on standard error.
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":4095", 1);
            const bool registered = registerClass("Headless") != 0;
            HWND window = createWindow("Headless", "x", windowedStyle, windowedExStyle, 64, 64);
            MSG msg;
            const bool quiet = !PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            POINT point;
            std::exit(registered && !window && quiet && !GetCursorPos(&point) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot open the X display \":4095\"");
}

}  // namespace
