// The one WebGL 2 context of the page and the framebuffer objects the
// window's and the pbuffer's device contexts draw into.
#pragma once

#include "platform/web/handles.h"

namespace surfaces {

// Creates the WebGL 2 context on the canvas the first time, and hands the
// fixed-function module and the combiner emulation their drivers; false
// when the browser gives none.
bool haveWebGL();
// Whether the browser refused a WebGL 2 context.
bool webGLRefused();
// Whether the browser has taken the context away (its GPU objects are gone
// with it) and not given it back yet.
bool webGLLost();
// After the context is back: the fixed-function module forgets the objects
// the lost context held, so that the next run makes them anew.
void rebuildAfterLoss();

// The device context's framebuffer object (RGBA8, depth 24, stencil 8),
// made on first use; 0 when it cannot be made.
unsigned framebufferOf(HDC dc);
void releaseFramebuffer(HDC dc);

// Shows the window's picture on the canvas; the current context then draws
// into `drawingFramebuffer` again.
void present(HDC dc, unsigned drawingFramebuffer);

}  // namespace surfaces
