// The WGL functions the program takes over on Windows, but for
// wglUseFontBitmapsA (glyph_bitmaps.cpp): the register-combiner emulation
// follows every context's life and answers for its own entry points.
#include "platform/windows/opengl32.h"

#include "platform/windows/later_draws.h"
#include "platform/windows/pixel_format_choice.h"

#include "emulation/emulation.h"
#include "glyph_replay/glyph_replay.h"

#include <cstring>

namespace real = platform::windows::opengl32;

// The emulation makes a context's record when it is first made current, and
// asks its driver then whether it has the extension itself.
HGLRC WINAPI wglCreateContext(HDC dc) { return real::wglCreateContext(dc); }

BOOL WINAPI wglDeleteContext(HGLRC context) {
    const BOOL deleted = real::wglDeleteContext(context);
    if (!deleted) return deleted;
    emulation::contextDestroyed(context);
    glyphReplay::contextDestroyed(context);
    return deleted;
}

// A failed call leaves the thread with no current context, so the emulation
// is told what opengl32.dll holds current afterwards either way.
BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    const BOOL made = real::wglMakeCurrent(dc, context);
    emulation::contextMadeCurrent(wglGetCurrentContext());
    return made;
}

BOOL WINAPI wglShareLists(HGLRC first, HGLRC second) {
    const BOOL shared = real::wglShareLists(first, second);
    if (!shared) return shared;
    emulation::contextsShareLists(first, second);
    glyphReplay::contextsShareLists(first, second);
    return shared;
}

// Like opengl32.dll's, nothing is handed out while no context is current.
PROC WINAPI wglGetProcAddress(LPCSTR name) {
    if (!name || !wglGetCurrentContext()) return real::wglGetProcAddress(name);
    if (PROC emulated = emulation::procAddress(name)) return emulated;
    if (std::strcmp(name, "wglChoosePixelFormatARB") == 0)
        return platform::windows::pixelformatchoice::standIn(real::wglGetProcAddress(name));
    return platform::windows::laterDraw(name, real::wglGetProcAddress(name));
}
