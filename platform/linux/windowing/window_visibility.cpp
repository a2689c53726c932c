#include "platform/linux/windowing/window_visibility.h"

#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/termination_signals.h"
#include "platform/linux/windowing/windows.h"
#include "platform/linux/windowing/x_events.h"
#include "platform/linux/x11/connection.h"

#include <cerrno>
#include <poll.h>

namespace windowVisibility {
namespace {

// Only a guard: every awaited change arrives on one of the descriptors.
const int longestSleepMs = 1000;

bool askedToEnd(HWND window) {
    return x11::lost() || !windows::isLive(window) || window->destroyedElsewhere || messages::holds(WM_CLOSE) ||
           messages::holds(WM_QUIT);
}

// Sleeps until the server sends something or a closing signal arrives.
void sleepUntilWoken() {
    pollfd wakers[2] = {{x11::connectionSocket(), POLLIN, 0}, {terminationSignals::wakeDescriptor(), POLLIN, 0}};
    if (poll(wakers, 2, longestSleepMs) > 0) terminationSignals::drainWakes();
}

}  // namespace

bool unseen(HWND window) {
    bool unmapped = false;
    for (HWND each = window; each; each = each->parent) {
        if (!each->visible) return false;
        unmapped = unmapped || !each->mapped;
    }
    return unmapped;
}

void waitUntilSeen(HWND window) {
    if (!windows::isLive(window) || !unseen(window)) return;
    for (;;) {
        xEvents::take();
        if (askedToEnd(window) || !unseen(window)) return;
        sleepUntilWoken();
    }
}

}  // namespace windowVisibility
