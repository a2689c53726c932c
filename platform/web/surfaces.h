// The one WebGL 2 context of the page, whose canvas the window's device
// context draws into, and the framebuffer objects of the pbuffers'.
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

// The framebuffer the device context draws into: the canvas's own (0) for
// the window's, a framebuffer object (RGBA8, depth 24, stencil 8) made on
// first use for a pbuffer's. False when there is none.
bool framebufferOf(HDC dc, unsigned& framebuffer);
void releaseFramebuffer(HDC dc);

// Whether SwapBuffers can show the device context's picture: a window's,
// with its pixel format, once the WebGL 2 context is made. The browser
// shows what the canvas holds when the page gives it back control.
bool canPresent(HDC dc);

}  // namespace surfaces
