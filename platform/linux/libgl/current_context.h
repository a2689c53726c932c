// The thread's current WGL context and the device context it draws to, as
// the layer's wglMakeCurrent left them: known here, below WGL, to what
// watches the GL calls (the glyph replay, the texture copy's mend).
#pragma once

#include "platform/win32_api/win32.h"

namespace currentContext {

HGLRC context();
HDC dc();

// Only wglMakeCurrent and the release of a context change these.
void set(HGLRC context, HDC dc);
void clear();

}  // namespace currentContext
