// The GL surfaces SetPixelFormat makes for windows' device contexts.
#pragma once

#include "platform/linux/handles.h"

namespace surfaces {

// Gives up what SetPixelFormat made for a window's device context (its GLX
// window); called before the window itself goes.
void release(HDC dc);
// Forgets the GL surface of a window's device context whose X window another
// client has destroyed (with it, the server destroyed the surface).
void lost(HDC dc);

}  // namespace surfaces
