// ShowCursor, and the cursor each window shows: none while the count is
// below zero.
#include "platform/linux/windowing/cursor.h"

#include "platform/linux/windowing/windows.h"
#include "platform/linux/x11/server_calls.h"

namespace {

// Starts at zero, so the cursor shows until ShowCursor(FALSE) first takes the count to -1.
int cursorCounter = 0;

bool cursorHidden() { return cursorCounter < 0; }

// Made on the first call and kept. X has no "no cursor" value, so this one is a single pixel whose
// mask bit is clear, which draws nothing.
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

int WINAPI ShowCursor(BOOL show) {
    const bool wasHidden = cursorHidden();
    cursorCounter += show ? 1 : -1;
    Display* connection = x11::display();
    // Only a change of sign redefines the windows' cursors: 0 to -1 does, -1 to -2 only counts.
    if (connection && wasHidden != cursorHidden()) {
        x11::callServer([&] {
            for (HWND window : windows::all()) cursor::applyTo(connection, window->xWindow);
            XFlush(connection);
        });
    }
    return cursorCounter;
}
