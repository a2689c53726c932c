// Stand-ins until pixel formats and contexts land: every call fails.
#include "platform/objects.h"
#include "platform/wgl.h"

// Pixel format indices start at 1, so zero cannot be mistaken for a usable format.
int WINAPI ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) { return 0; }
BOOL WINAPI SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) { return FALSE; }
int WINAPI DescribePixelFormat(HDC, int, UINT, PIXELFORMATDESCRIPTOR*) { return 0; }
BOOL WINAPI SwapBuffers(HDC) { return FALSE; }
HGLRC WINAPI wglCreateContext(HDC) { return nullptr; }
BOOL WINAPI wglDeleteContext(HGLRC) { return FALSE; }
BOOL WINAPI wglMakeCurrent(HDC, HGLRC) { return FALSE; }
HGLRC WINAPI wglGetCurrentContext() { return nullptr; }
HDC WINAPI wglGetCurrentDC() { return nullptr; }
BOOL WINAPI wglShareLists(HGLRC, HGLRC) { return FALSE; }
PROC WINAPI wglGetProcAddress(LPCSTR) { return nullptr; }

namespace surfaces {
// With no result to return, this cannot report failure as the calls above do; it does nothing, and
// no context is ever created here that would need a surface.
void release(HDC) {}
}  // namespace surfaces
