// PeekMessageA and the rest of the message queue: one queue, filled by the
// browser's event handlers while the program waits for an animation frame.
#include "platform/web/handles.h"
#include "platform/web/messages.h"
#include "platform/web/page.h"

#include <deque>

namespace {

std::deque<MSG>& queue() {
    static std::deque<MSG> messages;
    return messages;
}

// A pending quit is this flag and not a queue entry, so calling PostQuitMessage twice before the
// quit is fetched gives one WM_QUIT, carrying the later exit code.
bool quitPosted = false;
int quitCode = 0;

}  // namespace

namespace messages {

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    queue().push_back(msg);
}

}  // namespace messages

// WM_QUIT comes once the queue holds nothing else, as on Windows.
BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    std::deque<MSG>& messages = queue();
    // The scan runs from the oldest message and takes the first that matches; those passed over
    // keep their place and order.
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        const bool windowMatches = !window || it->hwnd == window;
        // Two zero limits mean no range at all; otherwise both ends are included.
        const bool rangeMatches =
            (filterMin == 0 && filterMax == 0) || (it->message >= filterMin && it->message <= filterMax);
        if (!windowMatches || !rangeMatches) continue;
        *msg = *it;
        // Erasing invalidates the iterator, so the copy is made first and the function returns
        // right after.
        if (removeFlags & PM_REMOVE) messages.erase(it);
        return TRUE;
    }
    if (!quitPosted) return FALSE;
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(quitCode);
    msg->time = timeGetTime();
    // A peek without PM_REMOVE leaves the flag set, so the next peek can report the quit again.
    if (removeFlags & PM_REMOVE) quitPosted = false;
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN);
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    // The handle is compared with the current window before it is followed, because DestroyWindow
    // leaves queued messages behind when it deletes the window.
    if (!msg || !msg->hwnd || msg->hwnd != windows::current()) return 0;
    return msg->hwnd->windowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE && window) DestroyWindow(window);
    return 0;
}

void WINAPI PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted: the message is queued without a target, and DispatchMessageA
    // answers it with 0.
    if (window && window != windows::current()) return FALSE;
    messages::post(window, message, wParam, lParam);
    return TRUE;
}
