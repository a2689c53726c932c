#include "platform/linux/windowing/x_events.h"

#include "platform/linux/windowing/key_names.h"
#include "platform/linux/windowing/key_presses.h"
#include "platform/linux/windowing/keyboard.h"
#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/pointer_position.h"
#include "platform/linux/windowing/termination_signals.h"
#include "platform/linux/windowing/window_properties.h"
#include "platform/linux/windowing/windows.h"
#include "platform/linux/x11/server_calls.h"

#include <cstdint>

namespace xEvents {
namespace {

// The key and button flags of a mouse message's wParam.
const WPARAM leftButtonFlag = 0x0001;
const WPARAM rightButtonFlag = 0x0002;
const WPARAM shiftFlag = 0x0004;
const WPARAM controlFlag = 0x0008;
const WPARAM middleButtonFlag = 0x0010;

struct ButtonMessages {
    unsigned xButton;
    unsigned xMask;
    WPARAM flag;
    UINT down;
    UINT up;
    int virtualKey;
};

const ButtonMessages buttons[] = {
    {Button1, Button1Mask, leftButtonFlag, WM_LBUTTONDOWN, WM_LBUTTONUP, VK_LBUTTON},
    {Button2, Button2Mask, middleButtonFlag, WM_MBUTTONDOWN, WM_MBUTTONUP, VK_MBUTTON},
    {Button3, Button3Mask, rightButtonFlag, WM_RBUTTONDOWN, WM_RBUTTONUP, VK_RBUTTON},
};

// The flags describe the state after the event; X reports it before.
WPARAM mouseFlags(unsigned state) {
    WPARAM flags = 0;
    for (const ButtonMessages& button : buttons) {
        if (state & button.xMask) flags |= button.flag;
    }
    if (state & ShiftMask) flags |= shiftFlag;
    if (state & ControlMask) flags |= controlFlag;
    return flags;
}

// Client coordinates packed as Windows does: x in the low word, y in the
// high word, each a signed 16-bit value.
LPARAM pointLParam(int x, int y) {
    return LPARAM(std::uint32_t(std::uint16_t(x)) | (std::uint32_t(std::uint16_t(y)) << 16));
}

void postKey(HWND window, XKeyEvent& event) {
    MSG message{};
    unsigned char character = 0;
    if (!keyboard::keyMessage(event, &message, &character)) return;
    message.hwnd = window;
    messages::postKey(message, character);
}

// Without detectable auto-repeat the server sends a held key as release and
// press pairs with one timestamp; the release is then no key-up.
bool isAutoRepeatRelease(Display* connection, const XKeyEvent& release) {
    if (XEventsQueued(connection, QueuedAfterReading) == 0) return false;
    XEvent next;
    XPeekEvent(connection, &next);
    return next.type == KeyPress && next.xkey.window == release.window && next.xkey.keycode == release.keycode &&
           next.xkey.time == release.time;
}

void postButton(HWND window, const XButtonEvent& event) {
    for (const ButtonMessages& button : buttons) {
        if (button.xButton != event.button) continue;
        const bool press = event.type == ButtonPress;
        WPARAM flags = mouseFlags(event.state);
        flags = press ? (flags | button.flag) : (flags & ~button.flag);
        if (press) keyPresses::note(button.virtualKey);
        messages::post(window, press ? button.down : button.up, flags, pointLParam(event.x, event.y), DWORD(event.time),
                       {event.x_root, event.y_root});
    }
}

void postMotion(HWND window, const XMotionEvent& event) {
    messages::post(window, WM_MOUSEMOVE, mouseFlags(event.state), pointLParam(event.x, event.y), DWORD(event.time),
                   {event.x_root, event.y_root});
}

void postClose(Display* connection, HWND window, const XClientMessageEvent& event) {
    if (event.message_type != windowProperties::protocolsAtom(connection) || event.format != 32) return;
    if (Atom(event.data.l[0]) != windowProperties::deleteWindowAtom(connection)) return;
    messages::post(window, WM_CLOSE, 0, 0, DWORD(event.data.l[1]), {0, 0});
}

// Windows tells a window that loses the keyboard with WM_KILLFOCUS. Focus
// moving inside the window, or taken by a grab for a moment (a window
// manager's key chords, a window being dragged), is no loss.
void postFocusLoss(HWND window, const XFocusChangeEvent& event) {
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return;
    if (event.detail == NotifyInferior || event.detail == NotifyPointer) return;
    messages::post(window, WM_KILLFOCUS, 0, 0, timeGetTime(), {0, 0});
}

bool lossAnnounced = false;

bool connectionJustLost() {
    if (lossAnnounced || !x11::lost()) return false;
    lossAnnounced = true;
    return true;
}

void takeCloseRequest() {
    const bool signalled = terminationSignals::takeRequest();
    if (!signalled && !connectionJustLost()) return;
    for (HWND each : windows::all()) {
        if (!each->parent) messages::post(each, WM_CLOSE, 0, 0, timeGetTime(), {0, 0});
    }
}

}  // namespace

// translate runs inside the server call: it and what it calls hold only
// plain data there, since a recovered fault skips destructors.
void take() {
    if (Display* connection = x11::display()) {
        x11::callServer([&] {
            while (XPending(connection) > 0 && !x11::lost()) {
                XEvent event;
                XNextEvent(connection, &event);
                translate(connection, event);
            }
        });
    }
    takeCloseRequest();
}

void translate(Display* connection, XEvent& event) {
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        keyNames::forget();
        return;
    }
    HWND window = windows::fromXWindow(event.xany.window);
    if (!window) return;
    pointerPosition::noteEvent(event);
    switch (event.type) {
    case KeyPress:
        postKey(window, event.xkey);
        break;
    case KeyRelease:
        if (!isAutoRepeatRelease(connection, event.xkey)) postKey(window, event.xkey);
        break;
    case ButtonPress:
    case ButtonRelease:
        postButton(window, event.xbutton);
        break;
    case MotionNotify:
        postMotion(window, event.xmotion);
        break;
    case ClientMessage:
        if (!windowProperties::answerPing(connection, event.xclient)) postClose(connection, window, event.xclient);
        break;
    case FocusIn:
        keyboard::forgetReleasedKeys(connection);
        break;
    case MapNotify:
        if (event.xmap.window == window->xWindow) window->mapped = true;
        break;
    case UnmapNotify:
        if (event.xunmap.window == window->xWindow) window->mapped = false;
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window->xWindow) windows::noteDestroyedElsewhere(window);
        break;
    case FocusOut:
        postFocusLoss(window, event.xfocus);
        break;
    default:
        break;
    }
}

}  // namespace xEvents
