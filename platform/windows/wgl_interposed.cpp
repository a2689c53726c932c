// The WGL functions the program takes over on Windows, but for
// wglUseFontBitmapsA (glyph_bitmaps.cpp). Today each only forwards to
// opengl32.dll; the lines marked "Emulation hook" are where the
// register-combiner emulation follows the contexts' lives.
#include "platform/windows/opengl32.h"

namespace real = platform::windows::opengl32;

// Emulation hook: a context created here gets its record, with no driver
// extensions known until it is first made current.
HGLRC WINAPI wglCreateContext(HDC dc) { return real::wglCreateContext(dc); }

// Emulation hook: the context's record (and its programs) go with it.
BOOL WINAPI wglDeleteContext(HGLRC context) { return real::wglDeleteContext(context); }

// Emulation hook: on success the emulation is told which context is current;
// at its first make-current it learns whether the driver has the extension.
BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) { return real::wglMakeCurrent(dc, context); }

// Emulation hook: on success the two contexts share the emulation's list records.
BOOL WINAPI wglShareLists(HGLRC first, HGLRC second) { return real::wglShareLists(first, second); }

// Emulation hook: the emulation's entry points answer first, where the current
// context's driver lacks the extension.
PROC WINAPI wglGetProcAddress(LPCSTR name) { return real::wglGetProcAddress(name); }
