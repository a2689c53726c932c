// RegisterClassA, CreateWindowExA and the other window calls: one window at a
// time, whose client area is the page's canvas and whose title is the page's.
// A page draws no frame around the canvas, so the outer size is the client size.
#include "platform/web/handles.h"
#include "platform/web/messages.h"
#include "platform/web/page.h"

#include <emscripten/html5.h>

#include <map>
#include <new>

namespace {

// What a window takes over from its class; the class name is the key of the map.
struct WindowClass {
    WNDPROC windowProc = nullptr;
    HINSTANCE instance = nullptr;
};

std::map<std::string, WindowClass>& classes() {
    static std::map<std::string, WindowClass> registered;
    return registered;
}

HWND theWindow = nullptr;

}  // namespace

namespace windows {

HWND current() { return theWindow; }

}  // namespace windows

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    // A name already registered is refused, so the first registration stays in force.
    if (classes().count(windowClass->lpszClassName)) return 0;
    classes()[windowClass->lpszClassName] = {windowClass->lpfnWndProc, windowClass->hInstance};
    // The new class is already counted, so the first registration returns 1 and not the 0 that
    // means failure.
    return static_cast<ATOM>(classes().size());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    // A null name becomes end(), so the next test covers both a missing and an unknown class.
    const auto found = className ? classes().find(className) : classes().end();
    if (found == classes().end() || found->second.instance != instance) return FALSE;
    // The class stays while the open window was made from it.
    if (theWindow && theWindow->className == className) return FALSE;
    classes().erase(found);
    return TRUE;
}

// The rectangle is left as it is; only a null pointer fails.
BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) { return rect != nullptr; }

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int, int, int width, int height,
                            HWND, HMENU, HINSTANCE instance, LPVOID) {
    const auto found = className ? classes().find(className) : classes().end();
    if (found == classes().end() || theWindow || width <= 0 || height <= 0) return nullptr;
    HWND window = new (std::nothrow) HWND__;
    if (!window) return nullptr;
    window->className = className;
    window->windowProc = found->second.windowProc;
    window->instance = instance;
    window->clientWidth = width;
    window->clientHeight = height;
    window->style = style;
    window->visible = (style & WS_VISIBLE) != 0;
    emscripten_set_canvas_element_size("#canvas", width, height);
    page::setTitle(windowName);
    // Set before input starts, because DispatchMessageA delivers only to the window that current()
    // returns.
    theWindow = window;
    messages::startInput(window);
    return window;
}

BOOL WINAPI DestroyWindow(HWND window) {
    if (!window || window != theWindow) return FALSE;
    // The procedure is called directly, while the window and its device context still exist, so
    // the program can clean up with them. Input stops next, before the handle it was started with
    // is deleted.
    window->windowProc(window, WM_DESTROY, 0, 0);
    messages::stopInput();
    theWindow = nullptr;
    delete window->ownDC;
    delete window;
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int showCommand) {
    if (!window || window != theWindow) return FALSE;
    const bool wasVisible = window->visible;
    // Every command except SW_HIDE counts as showing; the return value is the earlier visibility,
    // as in Win32.
    window->visible = showCommand != SW_HIDE;
    return wasVisible;
}

BOOL WINAPI SetForegroundWindow(HWND window) { return window && window == theWindow; }

HWND WINAPI SetFocus(HWND window) {
    if (!window || window != theWindow) return nullptr;
    messages::focusCanvas();
    return window;
}

HDC WINAPI GetDC(HWND window) {
    if (!window || window != theWindow) return nullptr;
    // Made on the first request and kept until DestroyWindow, so the pixel format and framebuffer
    // stored in it last from one GetDC to the next.
    if (!window->ownDC) {
        window->ownDC = new (std::nothrow) HDC__;
        if (window->ownDC) window->ownDC->window = window;
    }
    return window->ownDC;
}

// Frees nothing; it only tells whether the device context is the window's own.
int WINAPI ReleaseDC(HWND window, HDC dc) { return window && dc && dc == window->ownDC ? 1 : 0; }
