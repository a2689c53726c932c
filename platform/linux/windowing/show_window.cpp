// Showing a window, bringing it to the front and giving it the keyboard.
// Under a bare X server (no window manager) nobody else sets the input
// focus, so these calls set it themselves.
#include "platform/linux/windowing/windows.h"
#include "platform/linux/x11/connection.h"
#include "platform/linux/x11/server_calls.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

const std::chrono::milliseconds mapTimeout(2000);
// Only a guard: the MapNotify arrives on the connection's socket.
const std::chrono::milliseconds longestSleep(100);

// Sleeps until the server sends something, or at most until the deadline.
void sleepUntilSent(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const auto timeout = std::clamp(left + std::chrono::milliseconds(1), std::chrono::milliseconds(0), longestSleep);
    pollfd socket = {x11::connectionSocket(), POLLIN, 0};
    poll(&socket, 1, int(timeout.count()));
}

// Waits until the server has mapped the window, so that it can take the
// focus at once. Only the MapNotify event is taken from Xlib's queue. Once
// the server has answered a sync, the event of a map no window manager
// redirects is in that queue already.
bool waitUntilMapped(Display* connection, Window xWindow) {
    const auto deadline = Clock::now() + mapTimeout;
    XSync(connection, False);
    XEvent event;
    while (!XCheckTypedWindowEvent(connection, xWindow, MapNotify, &event)) {
        if (Clock::now() > deadline || x11::lost()) return false;
        sleepUntilSent(deadline);
    }
    return true;
}

// A window manager that follows the extended hints activates a window
// when asked this way; without one the message is simply ignored.
void askWindowManagerToActivate(Display* connection, Window xWindow) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xWindow;
    request.xclient.message_type = XInternAtom(connection, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;  // from an application
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, DefaultRootWindow(connection), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

bool focus(Display* connection, Window xWindow) {
    x11::ErrorTrap trap;
    XSetInputFocus(connection, xWindow, RevertToParent, CurrentTime);
    return !trap.failed();
}

}  // namespace

BOOL WINAPI ShowWindow(HWND window, int showCommand) {
    if (!windows::isLive(window)) return FALSE;
    Display* connection = x11::display();
    if (!connection) return FALSE;
    const bool wasVisible = window->visible;
    x11::callServer([&] {
        if (showCommand == SW_HIDE) {
            XUnmapWindow(connection, window->xWindow);
            XFlush(connection);
            window->visible = false;
        } else if (!wasVisible) {
            XMapWindow(connection, window->xWindow);
            XFlush(connection);
            window->visible = true;
            if (waitUntilMapped(connection, window->xWindow)) window->mapped = true;
        }
    });
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    if (!windows::isLive(window)) return FALSE;
    Display* connection = x11::display();
    if (!connection) return FALSE;
    bool focused = false;
    x11::callServer([&] {
        XRaiseWindow(connection, window->xWindow);
        askWindowManagerToActivate(connection, window->xWindow);
        focused = focus(connection, window->xWindow);
    });
    return focused ? TRUE : FALSE;
}

HWND WINAPI SetFocus(HWND window) {
    Display* connection = x11::display();
    if (!connection) return nullptr;
    Window focused = 0;
    int revertTo = 0;
    if (!x11::callServer([&] { XGetInputFocus(connection, &focused, &revertTo); })) return nullptr;
    HWND previous = windows::fromXWindow(focused);
    if (!window) return previous;  // no window to focus: keystrokes go nowhere we handle
    bool moved = false;
    if (windows::isLive(window)) x11::callServer([&] { moved = focus(connection, window->xWindow); });
    return moved ? previous : nullptr;
}
