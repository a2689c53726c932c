// WGL, the Windows binding of OpenGL, for the Linux stand-in: contexts and
// bitmap fonts over GLX. The WGL extensions (pixel formats, pbuffers, the
// extension string) are reached through wglGetProcAddress like on Windows.
#pragma once

#include "platform/linux/libgl/opengl.h"

#ifdef __cplusplus
extern "C" {
#endif

HGLRC WINAPI wglCreateContext(HDC dc);
BOOL WINAPI wglDeleteContext(HGLRC context);
BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context);
HGLRC WINAPI wglGetCurrentContext();
HDC WINAPI wglGetCurrentDC();
BOOL WINAPI wglShareLists(HGLRC first, HGLRC second);
PROC WINAPI wglGetProcAddress(LPCSTR name);
BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);

#ifdef __cplusplus
}
#endif
