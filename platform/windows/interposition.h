// The Windows platform: the real Win32, GDI, winmm and OpenGL headers, with
// the OpenGL and WGL functions of emulation/interposed_functions.inc and
// interposed_wgl.inc taken over by the program. <windows.h> and <GL/gl.h> declare them as
// imported from opengl32.dll, so a call would go straight to the DLL's import
// slot; declared again here without the import attribute, before any call,
// the program's calls reach its own definitions (platform/windows/), which
// forward to the DLL's entry points looked up from the module.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#include <GL/gl.h>

// GCC notes that the earlier import attribute is dropped: that is the point.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
extern "C" {
#define GL_FUNCTION(ret, name, params, args) ret APIENTRY name params;
#define WGL_FUNCTION(ret, name, params, args) ret WINAPI name params;
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
#include "platform/windows/interposed_wgl.inc"
#undef WGL_FUNCTION
#undef GL_FUNCTION
// gdi32's, taken over to rest while the window is minimised (swap_buffers.cpp).
BOOL WINAPI SwapBuffers(HDC dc);
}
#pragma GCC diagnostic pop
