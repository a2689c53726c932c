/*
 * Pairs each watched window with the ids that go with it, so that an error naming one of those ids
 * marks the window as gone until it is forgotten.
 */
#include "platform/linux/x11/foreign_destroys.h"

#include <algorithm>
#include <vector>

namespace x11 {
namespace {

struct Watched {
    Window window;
    Window inside;
};

// Read from the error handler, which runs inside Xlib with the connection
// locked: plain data, no requests.
std::vector<Watched> watched;
std::vector<Window> gone;

}  // namespace

void watchForDestroy(Window window, Window inside) {
    if (window && inside) watched.push_back({window, inside});
}

void forgetWindow(Window window) {
    // Both lists are cleared, since X ids can be reused and a later window with this id would
    // otherwise count as destroyed already.
    watched.erase(
        std::remove_if(watched.begin(), watched.end(), [&](const Watched& each) { return each.window == window; }),
        watched.end());
    gone.erase(std::remove(gone.begin(), gone.end(), window), gone.end());
}

bool destroyedByAnother(Window window) { return std::find(gone.begin(), gone.end(), window) != gone.end(); }

bool noteForeignDestroy(const XErrorEvent& error) {
    if (error.error_code != BadWindow && error.error_code != BadDrawable) return false;
    for (const Watched& each : watched) {
        if (each.inside != error.resourceid) continue;
        // Several failing requests may name one window: it is listed once, yet each such error
        // still counts as an echo.
        if (!destroyedByAnother(each.window)) gone.push_back(each.window);
        return true;
    }
    return false;
}

}  // namespace x11
