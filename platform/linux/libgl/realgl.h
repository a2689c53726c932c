// The system libGL's own entry points, for the layer's use only. The
// program's OpenGL functions (opengl.h) forward to these.
#pragma once

#include "emulation/driver.h"
#include "platform/win32_api/opengl.h"

namespace realgl {

#define GL_FUNCTION(ret, name, params, args) extern ret(APIENTRY* name) params;
#include "platform/win32_api/gl_functions.inc"
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION
#undef GL_FUNCTION

// Any libGL or GLX entry point by name (glXGetProcAddressARB), or null.
PROC procAddress(const char* name);

// The entry points above that the register-combiner emulation asks of the driver.
emulation::DriverEntryPoints emulationDriver();

// Hands the glyph replay these entry points (glyph_driver.cpp).
void handGlyphDriver();

// Once the X server is gone the driver must not run again: it would ask the
// dead connection for its drawables' sizes and draw with what it never got.
// Every entry point above then does nothing and answers zero, the
// emulation's included.
void forgetDriver();

}  // namespace realgl
