// Windows: each is one X window whose size is the client area; the frame
// the program adds with AdjustWindowRectEx is taken off again here.
#include "platform/linux/windowing/windows.h"

#include "platform/linux/seams/seams.h"
#include "platform/linux/windowing/cursor.h"
#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/window_classes.h"
#include "platform/linux/windowing/window_frame.h"
#include "platform/linux/windowing/window_properties.h"
#include "platform/linux/x11/foreign_destroys.h"
#include "platform/linux/x11/server_calls.h"

#include <X11/XKBlib.h>

#include <algorithm>

namespace windows {
namespace {

// Looked up by each window's current X window, so a window whose X window is
// replaced (for a pixel format that needs another visual) is still found.
std::vector<HWND>& registry() {
    static std::vector<HWND> live;
    return live;
}

}  // namespace

bool isLive(HWND window) {
    if (!window) return false;
    return std::find(registry().begin(), registry().end(), window) != registry().end();
}

HWND fromXWindow(Window xWindow) {
    for (HWND each : registry()) {
        if (each->xWindow == xWindow) return each;
    }
    return nullptr;
}

std::vector<HWND> all() { return registry(); }

}  // namespace windows

namespace {

const long inputEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                         EnterWindowMask | LeaveWindowMask | StructureNotifyMask | FocusChangeMask;
const int largestXSize = 32767;

int clientExtent(int outer, int frame) { return std::min(std::max(outer - frame, 1), largestXSize); }

Window createXWindow(Display* connection, HWND window, int x, int y) {
    const Window parent = window->parent ? window->parent->xWindow : DefaultRootWindow(connection);
    XSetWindowAttributes attributes;
    attributes.event_mask = inputEvents;
    attributes.border_pixel = 0;
    return XCreateWindow(connection, parent, x, y, unsigned(window->clientWidth), unsigned(window->clientHeight), 0,
                         CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBorderPixel, &attributes);
}

// Held keys then repeat as presses without releases in between, as they do
// on Windows. Servers without the feature still send release-press pairs,
// which the event translation recognises.
void askForDetectableAutoRepeat(Display* connection) {
    Bool supported = False;
    XkbSetDetectableAutoRepeat(connection, True, &supported);
}

void destroyChildren(HWND window) {
    for (HWND each : windows::all()) {
        if (each->parent == window) DestroyWindow(each);
    }
}

// The window record, its client area the outer size less the frame.
HWND newWindow(const windowClasses::WindowClass& windowClass, DWORD exStyle, DWORD style, int width, int height,
               HWND parent, bool hasMenu, HINSTANCE instance) {
    HWND window = new HWND__;
    window->className = windowClass.name;
    window->windowProc = windowClass.windowProc;
    window->instance = instance;
    window->style = style;
    window->exStyle = exStyle;
    window->parent = parent;
    const windowFrame::Margins frame = windowFrame::margins(style, exStyle, hasMenu);
    window->clientWidth = clientExtent(width, frame.left + frame.right);
    window->clientHeight = clientExtent(height, frame.top + frame.bottom);
    return window;
}

}  // namespace

// The X window stays unmapped until ShowWindow, even with WS_VISIBLE: the
// program shows its window once the GL context is in place.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID) {
    if (seams::callFails("CreateWindowExA")) return nullptr;
    windowClasses::WindowClass* windowClass = windowClasses::find(className);
    if (!windowClass) return nullptr;
    if (parent && !windows::isLive(parent)) return nullptr;
    Display* connection = x11::display();
    if (!connection) return nullptr;

    HWND window = newWindow(*windowClass, exStyle, style, width, height, parent, menu != nullptr, instance);
    const windowFrame::Margins frame = windowFrame::margins(style, exStyle, menu != nullptr);
    const int clientX = x + frame.left;
    const int clientY = y + frame.top;
    bool made = false;
    const bool answered = x11::callServer([&] {
        x11::ErrorTrap trap;
        window->xWindow = createXWindow(connection, window, clientX, clientY);
        if (trap.failed() || !window->xWindow) return;
        if (!parent) windowProperties::setAll(connection, window, windowName, clientX, clientY);
        cursor::applyTo(connection, window->xWindow);
        askForDetectableAutoRepeat(connection);
        made = !trap.failed();
        if (!made) XDestroyWindow(connection, window->xWindow);
    });
    if (!answered || !made) {
        delete window;
        return nullptr;
    }
    windows::registry().push_back(window);
    x11::watchForDestroy(window->xWindow, window->xWindow);
    ++windowClass->liveWindows;
    return window;
}

BOOL WINAPI DestroyWindow(HWND window) {
    if (seams::callFails("DestroyWindow")) return FALSE;
    if (!windows::isLive(window) || window->destroying) return FALSE;
    window->destroying = true;
    window->windowProc(window, WM_DESTROY, 0, 0);
    destroyChildren(window);
    if (window->ownDC) {
        if (windows::surfaceKeeper().release) windows::surfaceKeeper().release(window->ownDC);
        delete window->ownDC;
    }
    if (Display* connection = x11::display()) {
        x11::callServer([&] {
            x11::ErrorTrap trap;
            if (!window->destroyedElsewhere) XDestroyWindow(connection, window->xWindow);
            trap.failed();
        });
    }
    x11::forgetWindow(window->xWindow);
    auto& live = windows::registry();
    live.erase(std::remove(live.begin(), live.end(), window), live.end());
    if (windowClasses::WindowClass* windowClass = windowClasses::find(window->className.c_str())) {
        --windowClass->liveWindows;
    }
    messages::dropWindow(window);
    delete window;
    // With the server gone the record is given up, but no X window was destroyed.
    return x11::lost() ? FALSE : TRUE;
}
