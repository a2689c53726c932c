// The layer's own definitions of OpenGL functions after 1.1, which a program
// finds by name: wglGetProcAddress hands these out before the driver's.
#pragma once

#include "emulation/gl_names.h"

namespace layerGL {

// The layer's function of that name, or null when the layer has none.
PROC laterFunction(const char* name);

}  // namespace layerGL
