// The thread's current WGL context and the device context it draws to, as
// the layer's wglMakeCurrent left them: known here, below WGL, to what
// watches the GL calls (the glyph replay, the texture copy's mend). The GLX
// context and drawable the bind handed GLX are kept with them, so that
// nothing on the frame's path asks GLX what is current (libGL's answer costs
// a system call).
#pragma once

#include "platform/linux/libgl/glx.h"
#include "platform/win32_api/win32.h"

namespace currentContext {

HGLRC context();
HDC dc();
GLXContext glxContext();
GLXDrawable glxDrawable();

// Only wglMakeCurrent and the release of a context change these; `set`
// follows a bind of the context's GLX context to the dc's drawable.
void set(HGLRC context, HDC dc);
void clear();

}  // namespace currentContext
