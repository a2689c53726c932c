// A glCopyTexSubImage2D made so that Mesa's llvmpipe neither draws it nor
// keeps the texture as the copying context's render target; a step every
// platform's glCopyTexSubImage2D takes (interposed.h).
//
// llvmpipe draws a copy into a texture as a render target, and keeps that
// surface bound in the copying context until that context draws again:
// every frame of another context that samples the texture (the window
// sampling what the pbuffer's context copied) then flushes the copying
// context first, a second scene on the rasteriser threads each frame, and
// glFlush or glFinish do not end it. So after each copy one texel is copied
// into a 1 x 1 texture of the context's own, which becomes the bound surface
// instead. Into an alpha texture Mesa is made to copy on the CPU instead, by
// a red bias (one an alpha texture does not keep) around the copy: that binds
// no surface and compiles no blit shaders (about 30 ms of the first frame).
// Its CPU copy reads anything taller than one row wrongly, so it is given
// one row at a time.
//
// All of it is Mesa's software rasterisers' (llvmpipe, softpipe): on any
// other renderer the step declines, the program's copy goes to the driver as
// it is, and the step costs one string comparison per context.
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

namespace textureCopy {

// The contexts the platform makes current and destroys, told here as well as
// to the combiners' registry: the mend keeps its own record of each.
void madeCurrent(HGLRC context);
void destroyed(HGLRC context);

// Copies in the current context as above and returns true; false, having
// done nothing, where the current context's renderer is not Mesa's software
// one, or no context is current: the caller then makes the driver's call.
bool copy(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height);

}  // namespace textureCopy

}  // namespace emulation
