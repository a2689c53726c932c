// The live windows, shared by the message queue, the input code and the
// device contexts. A handle stays valid from CreateWindowExA until
// DestroyWindow; after that no message reaches it.
#pragma once

#include "platform/linux/handles.h"

#include <vector>

namespace windows {

bool isLive(HWND window);
// The window whose client area is this X window, or null.
HWND fromXWindow(Window xWindow);
std::vector<HWND> all();

// Another client has destroyed the window's X window: nothing is drawn to it
// any more, and the window is asked to close as its close box would.
void noteDestroyedElsewhere(HWND window);
// Whether a device context can still be drawn to: false for a window whose X
// window is gone, noticed here at the latest, before the driver touches it.
bool canDrawTo(HDC dc);

// What becomes of a window's GL surface is WGL's, which stands above the
// windows and hands these in once, before any window exists.
struct SurfaceKeeper {
    void (*lost)(HDC dc) = nullptr;     // the window's X window is gone with another client
    void (*release)(HDC dc) = nullptr;  // DestroyWindow is about to destroy the window
};
void keepSurfacesWith(SurfaceKeeper keeper);
const SurfaceKeeper& surfaceKeeper();

}  // namespace windows
