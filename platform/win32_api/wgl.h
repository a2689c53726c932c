// WGL, the Windows binding of OpenGL, as the program uses it: contexts and
// bitmap fonts. The WGL extensions (pixel formats, pbuffers, the extension
// string) are reached through wglGetProcAddress like on Windows.
#pragma once

#include "platform/win32_api/opengl.h"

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
