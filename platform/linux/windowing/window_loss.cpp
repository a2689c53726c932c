// A window destroyed by another X client. The GL driver must not draw to a
// drawable that is gone (it would take the failed size query for a size), so
// the loss is noticed before every bind and swap, and the program is asked
// to close, which runs its normal shutdown.
#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/windows.h"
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
    bool destroyed = false;
    if (connection) {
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
