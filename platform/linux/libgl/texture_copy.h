// llvmpipe draws a glCopyTexSubImage2D into the texture as its render
// target, and its rasteriser keeps that surface bound until the copying
// context draws again. Until then the driver counts the texture as written
// by that context: every frame of another context that samples it (the
// window sampling what the pbuffer's context copied) flushes the copying
// context first, a second scene run on the rasteriser threads each frame.
// glFlush and glFinish leave the surface bound. So after each copy the layer
// copies one texel into a texture of its own, which becomes the bound
// surface instead; the copied texture is not touched.
// Into an alpha texture the layer has Mesa copy on the CPU instead, which
// binds no surface and needs no shaders compiled for the copy; the one
// texel is copied the same way, and matters only where the driver still
// draws the copy.
#pragma once

#include "platform/linux/libgl/opengl.h"

namespace textureCopy {

// The application's glCopyTexSubImage2D in the current context, followed
// by the copy of one texel below.
void copy(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
          GLsizei height);

// After a glCopyTexSubImage2D in the current context.
void copied(GLint x, GLint y, GLsizei width, GLsizei height);

}  // namespace textureCopy
