// A window destroyed by another X client. The loss is noticed before every
// bind and swap (from its DestroyNotify, or from an error that named the
// window as gone), nothing is drawn to it from then on, and the program is
// asked to close, which runs its normal shutdown. A destroy that lands
// between the check and the driver's use is survived below the layer: the
// driver's failed size query still gets a size (x11/get_geometry.cpp), and
// the errors its requests then raise are the destroy's echo
// (x11/foreign_destroys.h).
#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/windows.h"
#include "platform/linux/x11/foreign_destroys.h"
#include "platform/linux/x11/server_calls.h"

namespace windows {

namespace {

SurfaceKeeper keeper;

}  // namespace

void keepSurfacesWith(SurfaceKeeper surfaces) { keeper = surfaces; }
const SurfaceKeeper& surfaceKeeper() { return keeper; }

void noteDestroyedElsewhere(HWND window) {
    if (!isLive(window) || window->destroyedElsewhere) return;
    window->destroyedElsewhere = true;
    if (HDC dc = window->ownDC) {
        if (keeper.lost) keeper.lost(dc);
    }
    messages::post(window, WM_CLOSE, 0, 0, timeGetTime(), {0, 0});
}

bool canDrawTo(HDC dc) {
    if (!dc || !dc->window) return true;
    HWND window = dc->window;
    if (window->destroyedElsewhere) return false;
    Display* connection = x11::display();
    XEvent event;
    bool destroyed = x11::destroyedByAnother(window->xWindow);
    if (connection && !destroyed) {
        x11::callServer(
            [&] { destroyed = XCheckTypedWindowEvent(connection, window->xWindow, DestroyNotify, &event); });
    }
    if (destroyed) {
        noteDestroyedElsewhere(window);
        return false;
    }
    return true;
}

}  // namespace windows
