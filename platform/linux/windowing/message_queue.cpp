// The message queue, and the calls that post to it.
#include "platform/linux/windowing/messages.h"

#include "platform/linux/windowing/windows.h"

#include <deque>

namespace messages {
namespace {

// A key-down made from an X event carries the character it types, so that
// TranslateMessage finds it by the message it is handed, however many
// presses share one time, key and lParam.
struct Queued {
    MSG message;
    unsigned char character;
};

// X events land in the queue of the thread that reads them; the program
// has only the one.
thread_local std::deque<Queued> queue;
// The key-down taken last, as Windows keeps the keyboard's state as of the
// last message taken.
thread_local Queued lastKeyDown{};

// A message a filter of PeekMessageA lets through. WM_QUIT passes every
// range, as on Windows.
bool passes(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
    const HWND threadMessagesOnly = reinterpret_cast<HWND>(-1);
    if (window == threadMessagesOnly && message.hwnd) return false;
    if (window && window != threadMessagesOnly && message.hwnd != window) return false;
    if (message.message == WM_QUIT || (filterMin == 0 && filterMax == 0)) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

bool isKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

bool sameMessage(const MSG& one, const MSG& other) {
    return one.hwnd == other.hwnd && one.message == other.message && one.wParam == other.wParam &&
           one.lParam == other.lParam && one.time == other.time;
}

}  // namespace

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT cursor) {
    queue.push_back({MSG{window, message, wParam, lParam, time, cursor}, 0});
}

void postKey(const MSG& message, unsigned char character) { queue.push_back({message, character}); }

void postFirst(const MSG& message) { queue.push_front({message, 0}); }

bool holds(UINT message) {
    for (const Queued& each : queue) {
        if (each.message.message == message) return true;
    }
    return false;
}

void dropWindow(HWND window) {
    for (auto each = queue.begin(); each != queue.end();) {
        each = each->message.hwnd == window ? queue.erase(each) : each + 1;
    }
    if (lastKeyDown.message.hwnd == window) lastKeyDown = {};
}

bool take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
    for (auto each = queue.begin(); each != queue.end(); ++each) {
        if (!passes(each->message, window, filterMin, filterMax)) continue;
        if (msg) *msg = each->message;
        if (isKeyDown(each->message.message)) lastKeyDown = *each;
        if (remove) queue.erase(each);
        return true;
    }
    return false;
}

unsigned char characterOf(const MSG& keyDown) {
    return sameMessage(keyDown, lastKeyDown.message) ? lastKeyDown.character : 0;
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
