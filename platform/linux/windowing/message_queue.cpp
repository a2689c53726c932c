// The message queue, and the calls that post to it.
#include "platform/linux/windowing/messages.h"

#include "platform/linux/windowing/windows.h"

#include <deque>

namespace messages {
namespace {

// X events land in the queue of the thread that reads them; the program
// has only the one.
thread_local std::deque<MSG> queue;

// A message a filter of PeekMessageA lets through. WM_QUIT passes every
// range, as on Windows.
bool passes(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
    const HWND threadMessagesOnly = reinterpret_cast<HWND>(-1);
    if (window == threadMessagesOnly && message.hwnd) return false;
    if (window && window != threadMessagesOnly && message.hwnd != window) return false;
    if (message.message == WM_QUIT || (filterMin == 0 && filterMax == 0)) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

}  // namespace

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT cursor) {
    queue.push_back(MSG{window, message, wParam, lParam, time, cursor});
}

void postFirst(const MSG& message) { queue.push_front(message); }

bool holds(UINT message) {
    for (const MSG& each : queue) {
        if (each.message == message) return true;
    }
    return false;
}

void dropWindow(HWND window) {
    for (auto each = queue.begin(); each != queue.end();) {
        each = each->hwnd == window ? queue.erase(each) : each + 1;
    }
}

bool take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
    for (auto each = queue.begin(); each != queue.end(); ++each) {
        if (!passes(*each, window, filterMin, filterMax)) continue;
        if (msg) *msg = *each;
        if (remove) queue.erase(each);
        return true;
    }
    return false;
}

}  // namespace messages

void WINAPI PostQuitMessage(int exitCode) {
    messages::post(nullptr, WM_QUIT, WPARAM(exitCode), 0, timeGetTime(), {0, 0});
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !windows::isLive(window)) return FALSE;
    messages::post(window, message, wParam, lParam, timeGetTime(), {0, 0});
    return TRUE;
}
