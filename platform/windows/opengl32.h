// The system's opengl32.dll's own entry points for the functions the program takes over,
// each looked up at its first call (by whichever thread makes it first): the module is
// loaded then, never while a DLL holding this code loads, under the loader's lock.
// Only the interposition calls these.
#pragma once

#include "platform/windows/interposition.h"

namespace platform::windows::opengl32 {

// The entry point of that name in the system folder's opengl32.dll, or null; the
// first call loads the module.
FARPROC systemEntryPoint(const char* name);
// Whether the system folder holds an opengl32.dll, without loading it.
bool systemModulePresent();

#define GL_FUNCTION(ret, name, params, args) ret APIENTRY name params;
#define WGL_FUNCTION(ret, name, params, args) ret WINAPI name params;
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
#include "platform/windows/interposed_wgl.inc"
#undef WGL_FUNCTION
#undef GL_FUNCTION

}  // namespace platform::windows::opengl32
