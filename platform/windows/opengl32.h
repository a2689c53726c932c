// The system's opengl32.dll's own entry points for the functions the program takes over,
// looked up once from the module. Only the interposition calls these.
#pragma once

#include "platform/windows/interposition.h"

namespace platform::windows::opengl32 {

// The entry point of that name in the system folder's opengl32.dll, or null.
FARPROC systemEntryPoint(const char* name);

#define GL_FUNCTION(ret, name, params, args) extern ret(APIENTRY* const name) params;
#define WGL_FUNCTION(ret, name, params, args) extern ret(WINAPI* const name) params;
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
#include "platform/windows/interposed_wgl.inc"
#undef WGL_FUNCTION
#undef GL_FUNCTION

}  // namespace platform::windows::opengl32
