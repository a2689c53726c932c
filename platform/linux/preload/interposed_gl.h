// The preload library's own OpenGL and GLX functions, which
// glXGetProcAddress, and dlsym on a handle of libGL, hand out before libGL's.
#pragma once

#include "emulation/driver.h"

// What the library exports: only the OpenGL and GLX functions it takes over.
#define PRELOAD_EXPORT __attribute__((visibility("default")))

namespace preload {

// The library's own function of that name, or null: of the interposed
// OpenGL functions (interposed_gl.cpp), of the GLX ones (glx_functions.cpp),
// of the 15 register-combiner functions (combiner_functions.cpp), or of any.
PROC ownGLFunction(const char* name);
PROC ownGLXFunction(const char* name);
PROC ownCombinerFunction(const char* name);
PROC ownFunction(const char* name);

// libGL's entry points that the register-combiner emulation asks of the driver.
emulation::DriverEntryPoints emulationDriver();

}  // namespace preload
