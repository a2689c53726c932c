// Windows: each is one X window whose size is the client area; the frame
// the program adds with AdjustWindowRectEx is taken off again here.
#include "platform/window.h"

#include "platform/cursor.h"
#include "platform/message_queue.h"
#include "platform/seams.h"
#include "platform/window_class.h"
#include "platform/window_frame.h"
#include "platform/window_properties.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <map>

namespace windows {
namespace {

// Maps X window ids to handles and decides which handles are live. CreateWindowExA adds an entry
// as its last step but one, and DestroyWindow removes it before deleting the handle.
std::map<Window, HWND>& registry() {
    static std::map<Window, HWND> live;
    return live;
}

}  // namespace

// Compares pointers without following them, so it can be asked about a handle whose window is
// already deleted. The map is keyed by X id, hence the walk through its values.
bool isLive(HWND window) {
    if (!window) return false;
    for (const auto& entry : registry()) {
        if (entry.second == window) return true;
    }
    return false;
}

// Null for an id that is not registered, such as that of a window already destroyed.
HWND fromXWindow(Window xWindow) {
    const auto found = registry().find(xWindow);
    return found == registry().end() ? nullptr : found->second;
}

// The list is a copy, so windows created or destroyed afterwards do not change it.
std::vector<HWND> all() {
    std::vector<HWND> live;
    for (const auto& entry : registry()) live.push_back(entry.second);
    return live;
}

}  // namespace windows

namespace {

const long inputEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                         StructureNotifyMask | FocusChangeMask;
const int largestXSize = 32767;

// An outer width of 800 with 16 of frame gives 784. An outer width of 10 would give -6 and is
// raised to 1, because X rejects a window without width or height.
int clientExtent(int outer, int frame) { return std::min(std::max(outer - frame, 1), largestXSize); }

Window createXWindow(Display* connection, HWND window, int x, int y) {
    // The position is relative to this parent: the screen's root for a top-level window, the
    // parent's X window for a child.
    const Window parent = window->parent ? window->parent->xWindow : DefaultRootWindow(connection);
    XSetWindowAttributes attributes;
    attributes.event_mask = inputEvents;
    attributes.border_pixel = 0;
    // The mask names the only two attributes X may read; the other fields of the structure are
    // never set.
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

}  // namespace

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID) {
    if (seams::callFails("CreateWindowExA")) return nullptr;
    windowClasses::WindowClass* windowClass = windowClasses::find(className);
    if (!windowClass) return nullptr;
    // Checked here because the parent's xWindow is read when the X window is created.
    if (parent && !windows::isLive(parent)) return nullptr;
    Display* connection = x11::display();
    if (!connection) return nullptr;

    HWND window = new HWND__;
    window->className = windowClass->name;
    window->windowProc = windowClass->windowProc;
    window->instance = instance;
    window->style = style;
    window->exStyle = exStyle;
    window->parent = parent;
    // A menu bar takes part in the frame too, so whether one was given changes the margins.
    const FrameMargins frame = frameMargins(style, exStyle, menu != nullptr);
    window->clientWidth = clientExtent(width, frame.left + frame.right);
    window->clientHeight = clientExtent(height, frame.top + frame.bottom);
    // The caller's position is that of the outer frame. With x at 100 and a left margin of 8, the
    // client area starts at 108.
    const int clientX = x + frame.left;
    const int clientY = y + frame.top;

    // X reports errors later than the request that caused them, and Xlib's default handler ends
    // the process. The trap therefore spans all requests below and is asked twice.
    x11::ErrorTrap trap;
    window->xWindow = createXWindow(connection, window, clientX, clientY);
    if (trap.failed() || !window->xWindow) {
        delete window;
        return nullptr;
    }
    if (!parent) windowProperties::setAll(connection, window, windowName, clientX, clientY);
    cursor::applyTo(connection, window->xWindow);
    askForDetectableAutoRepeat(connection);
    // By now the X window exists, so it has to be destroyed along with the handle.
    if (trap.failed()) {
        XDestroyWindow(connection, window->xWindow);
        delete window;
        return nullptr;
    }
    // Registered only after every request succeeded, so lookups do not find a half-made window and
    // the failure paths have nothing to unregister.
    windows::registry()[window->xWindow] = window;
    ++windowClass->liveWindows;
    return window;
}

BOOL WINAPI DestroyWindow(HWND window) {
    if (seams::callFails("DestroyWindow")) return FALSE;
    // The window is still registered while its procedure handles WM_DESTROY, so isLive alone would
    // not stop a nested DestroyWindow; the destroying flag does.
    if (!windows::isLive(window) || window->destroying) return FALSE;
    window->destroying = true;
    // The parent hears of its end before its children do, as on Windows.
    window->windowProc(window, WM_DESTROY, 0, 0);
    destroyChildren(window);
    if (window->ownDC) {
        // Released while the X window still exists, and before the device context it is reached
        // through is deleted.
        surfaces::release(window->ownDC);
        delete window->ownDC;
    }
    Display* connection = x11::display();
    {
        x11::ErrorTrap trap;
        XDestroyWindow(connection, window->xWindow);
        trap.failed();
    }
    // The key is read from the handle, so this must come before the delete.
    windows::registry().erase(window->xWindow);
    // Looked up again by name, and the count is lowered only if the class is still found; this
    // balances the increment in CreateWindowExA.
    if (windowClasses::WindowClass* windowClass = windowClasses::find(window->className.c_str())) {
        --windowClass->liveWindows;
    }
    messages::dropWindow(window);
    delete window;
    return TRUE;
}
