// The preload library's own OpenGL functions (interposed_gl.cpp), which
// glXGetProcAddress hands out before libGL's.
#pragma once

#include "emulation/driver.h"

// What the library exports: only the OpenGL and GLX functions it takes over.
#define PRELOAD_EXPORT __attribute__((visibility("default")))

namespace preload {

// The library's own function of that name, or null.
PROC ownGLFunction(const char* name);

// libGL's entry points that the register-combiner emulation asks of the driver.
emulation::DriverEntryPoints emulationDriver();

}  // namespace preload
