// NV_register_combiners for drivers without it: what a platform tells it
// and asks of it (README.md in this folder says what a platform gives it).
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

// The emulation's entry point for one of the 15 functions of
// NV_register_combiners and NV_register_combiners2, or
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
