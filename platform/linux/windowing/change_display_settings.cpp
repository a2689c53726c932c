// The fullscreen path's services. The display mode is never changed: a
// request for the mode the screen already has succeeds, any other fails.
// Message boxes are written to standard error and answered without asking.
#include "platform/linux/windowing/cursor.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/windowing/windows.h"
#include "platform/linux/x11/server_calls.h"

#include <cstdio>

namespace {

int cursorCounter = 0;

bool cursorHidden() { return cursorCounter < 0; }

Cursor invisibleCursor(Display* connection) {
    static Cursor blank = 0;
    if (blank) return blank;
    const char noBits[1] = {0};
    const Pixmap empty = XCreateBitmapFromData(connection, DefaultRootWindow(connection), noBits, 1, 1);
    XColor black{};
    blank = XCreatePixmapCursor(connection, empty, empty, &black, &black, 0, 0);
    XFreePixmap(connection, empty);
    return blank;
}

int bitsPerPixelOf(Display* connection, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(connection, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats) XFree(formats);
    return bits;
}

bool isCurrentMode(Display* connection, const DEVMODEA& mode) {
    const int screen = DefaultScreen(connection);
    if ((mode.dmFields & DM_PELSWIDTH) && mode.dmPelsWidth != DWORD(DisplayWidth(connection, screen))) return false;
    if ((mode.dmFields & DM_PELSHEIGHT) && mode.dmPelsHeight != DWORD(DisplayHeight(connection, screen))) return false;
    if (mode.dmFields & DM_BITSPERPEL) {
        const int depth = DefaultDepth(connection, screen);
        const DWORD bits = mode.dmBitsPerPel;
        if (bits != DWORD(depth) && bits != DWORD(bitsPerPixelOf(connection, depth))) return false;
    }
    return true;
}

}  // namespace

namespace cursor {

void applyTo(Display* connection, Window xWindow) {
    if (cursorHidden()) {
        XDefineCursor(connection, xWindow, invisibleCursor(connection));
    } else {
        XUndefineCursor(connection, xWindow);
    }
}

}  // namespace cursor

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* devMode, DWORD) {
    if (seams::callFails("ChangeDisplaySettingsA")) return DISP_CHANGE_FAILED;
    if (!devMode) return DISP_CHANGE_SUCCESSFUL;  // back to the mode we never left
    Display* connection = x11::display();
    if (!connection) return DISP_CHANGE_FAILED;
    bool current = false;
    if (!x11::callServer([&] { current = isCurrentMode(connection, *devMode); })) return DISP_CHANGE_FAILED;
    return current ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

int WINAPI ShowCursor(BOOL show) {
    const bool wasHidden = cursorHidden();
    cursorCounter += show ? 1 : -1;
    Display* connection = x11::display();
    if (connection && wasHidden != cursorHidden()) {
        x11::callServer([&] {
            for (HWND window : windows::all()) cursor::applyTo(connection, window->xWindow);
            XFlush(connection);
        });
    }
    return cursorCounter;
}

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text ? text : "");
    if (const int answer = seams::messageBoxAnswer()) return answer;
    const UINT buttonsMask = 0x0F;
    return (type & buttonsMask) == MB_YESNO ? IDNO : IDOK;
}
