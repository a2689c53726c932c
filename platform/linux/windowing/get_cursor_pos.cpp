// GetCursorPos, from the pointer events already received; the server is
// asked only until the first of them.
#include "platform/linux/seams/seams.h"
#include "platform/linux/windowing/pointer_position.h"
#include "platform/linux/windowing/x_events.h"
#include "platform/linux/x11/server_calls.h"

BOOL WINAPI GetCursorPos(POINT* point) {
    if (seams::callFails("GetCursorPos")) return FALSE;
    Display* connection = x11::display();
    if (!connection || !point) return FALSE;
    // Events are taken before the last known position is read, so a position they bring is used
    // and the server is not asked.
    xEvents::take();
    if (pointerPosition::lastKnown(point)) return TRUE;
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    Bool found = False;
    const bool answered = x11::callServer([&] {
        // Only the root coordinates are kept, as GetCursorPos answers in screen coordinates. The
        // call gives False when the pointer is on another screen.
        found = XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &rootX, &rootY, &windowX,
                              &windowY, &mask);
    });
    if (!answered || !found) return FALSE;
    // Noted and read back, so both paths fill the point through lastKnown.
    pointerPosition::note(rootX, rootY);
    return pointerPosition::lastKnown(point);
}
