// opengl32.dll's own entry points for the functions the program takes over,
// looked up once from the module. Only the interposition calls these.
#pragma once

#include "platform/windows/interposition.h"

namespace platform::windows::opengl32 {

#define GL_FUNCTION(ret, name, params, args) extern ret(APIENTRY* const name) params;
#define WGL_FUNCTION(ret, name, params, args) extern ret(WINAPI* const name) params;
#include "platform/windows/interposed_gl.inc"
#include "platform/windows/interposed_wgl.inc"
#undef WGL_FUNCTION
#undef GL_FUNCTION

}  // namespace platform::windows::opengl32
