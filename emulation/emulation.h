// NV_register_combiners for OpenGL drivers that lack it, on any platform:
// the extension's 13 entry points, its state per rendering context, and its
// arithmetic as GLSL 1.10 programs bound around the draws. Where the current
// context's driver offers the extension itself, it keeps out of the way.
//
// It stands on OpenGL names only (gl_names.h). A platform gives it:
// - the driver's own entry points, once, before its first context is made
//   current (driver.h: useDriver);
// - the lifecycle of its rendering contexts (below), from its
//   wglMakeCurrent, wglDeleteContext and wglShareLists;
// - a place in wglGetProcAddress, asking procAddress first;
// - the program's OpenGL functions that the emulation must see, each calling
//   the driver's and the matching hook (hooks.h) in the order given there,
//   and glGetString(GL_EXTENSIONS) adding hooks::addedExtension().
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

// The emulation's entry point for one of the extension's 13 functions, or
// null for any other name (or when the driver has the extension itself).
PROC procAddress(const char* name);

// Context lifecycle, reported by the platform's WGL: the emulation keeps its
// state per rendering context.
void contextMadeCurrent(HGLRC context);  // null: no context is current
void contextDestroyed(HGLRC context);
// The joining context now shares the existing one's display lists, so it
// also sees the emulated commands compiled into them.
void contextsShareLists(HGLRC existing, HGLRC joining);

// How many fragment programs the emulation has built in this process.
unsigned programsBuilt();

}  // namespace emulation
