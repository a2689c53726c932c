// Taking messages from the queue, handing them to window procedures, and
// what a procedure leaves to the system.
#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/windows.h"
#include "platform/linux/windowing/x_events.h"

namespace {

const WPARAM closeCommand = 0xF060;  // SC_CLOSE

bool isKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

}  // namespace

BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    xEvents::take();
    return messages::take(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// A key press that types a character is followed by WM_CHAR (WM_SYSCHAR
// with Alt), taken from the queue before anything else.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || !isKeyMessage(msg->message)) return FALSE;
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        if (const unsigned char character = messages::characterOf(*msg)) {
            MSG typed = *msg;
            typed.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
            typed.wParam = character;
            messages::postFirst(typed);
        }
    }
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (!msg || !windows::isLive(msg->hwnd)) return 0;
    return msg->hwnd->windowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == closeCommand && windows::isLive(window))
            return window->windowProc(window, WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}
