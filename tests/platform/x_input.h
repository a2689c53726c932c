// Real X input for window and message tests: key and button events through
// the XTEST extension, a window that cleans up after itself, and waits for
// the messages that input turns into.
#pragma once

#include "platform/linux/handles.h"
#include "platform/linux/x11/connection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace xinput {

inline Display* display() { return x11::display(); }

inline void key(KeySym keysym, bool press) {
    XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), keysym), press ? True : False, CurrentTime);
    XSync(display(), False);
}

inline void tap(KeySym keysym) {
    key(keysym, true);
    key(keysym, false);
}

inline void button(unsigned number, bool press) {
    XTestFakeButtonEvent(display(), number, press ? True : False, CurrentTime);
    XSync(display(), False);
}

inline void movePointer(int x, int y) {
    XTestFakeMotionEvent(display(), DefaultScreen(display()), x, y, CurrentTime);
    XSync(display(), False);
}

inline void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Takes every message from the queue until one that matches has been taken
// (or the time is up), and returns them all in order.
template <typename Matches>
std::vector<MSG> takeUntilMatch(Matches matches, int timeoutMilliseconds = 3000) {
    std::vector<MSG> taken;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            if (matches(msg)) return taken;
        }
        pause(1);
    }
    return taken;
}

inline std::vector<MSG> takeUntil(UINT message, int timeoutMilliseconds = 3000) {
    return takeUntilMatch([message](const MSG& msg) { return msg.message == message; }, timeoutMilliseconds);
}

// Waits until a message of the given kind is in the queue, taking nothing.
inline bool waitQueued(UINT message, int timeoutMilliseconds = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    MSG msg;
    while (!PeekMessageA(&msg, nullptr, message, message, PM_NOREMOVE)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pause(1);
    }
    return true;
}

inline void drainQueue() {
    XSync(display(), False);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

inline std::vector<MSG> only(const std::vector<MSG>& messages, std::vector<UINT> kinds) {
    std::vector<MSG> kept;
    for (const MSG& each : messages) {
        for (UINT kind : kinds) {
            if (each.message == kind) kept.push_back(each);
        }
    }
    return kept;
}

// Shortens the server's auto-repeat delay while a test holds keys down.
class FastAutoRepeat {
public:
    FastAutoRepeat() {
        XkbGetAutoRepeatRate(display(), XkbUseCoreKbd, &savedDelay, &savedInterval);
        XkbSetAutoRepeatRate(display(), XkbUseCoreKbd, 100, 25);
        XSync(display(), False);
    }
    ~FastAutoRepeat() {
        XkbSetAutoRepeatRate(display(), XkbUseCoreKbd, savedDelay, savedInterval);
        XSync(display(), False);
    }

private:
    unsigned savedDelay = 660;
    unsigned savedInterval = 40;
};

// A registered class and one shown, focused window of it; both go away
// with the object.
class TestWindow {
public:
    explicit TestWindow(WNDPROC procedure, const char* className = "CalorithTest",
                        DWORD style = WS_CAPTION | WS_SYSMENU, DWORD exStyle = WS_EX_CLIENTEDGE, int width = 320,
                        int height = 240)
        : className(className) {
        WNDCLASSA windowClass{};
        windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
        RECT outline = {0, 0, width, height};
        AdjustWindowRectEx(&outline, style, FALSE, exStyle);
        hwnd = CreateWindowExA(exStyle, className, "Test window", style, 0, 0, outline.right - outline.left,
                               outline.bottom - outline.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!hwnd) return;
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
        drainQueue();
    }
    ~TestWindow() {
        if (hwnd) DestroyWindow(hwnd);
        UnregisterClassA(className.c_str(), GetModuleHandleA(nullptr));
        drainQueue();
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Where a client-area point of this window is on the screen.
    POINT screenPoint(int x, int y) const {
        Window child = 0;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates(display(), hwnd->xWindow, DefaultRootWindow(display()), x, y, &rootX, &rootY, &child);
        return {rootX, rootY};
    }

    HWND hwnd = nullptr;

private:
    std::string className;
};

}  // namespace xinput
