// The 13 entry points of NV_register_combiners and the 2 of
// NV_register_combiners2 as the layer serves them.
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

// The entry point of that name, or null for any other name.
PROC entryPoint(const char* name);

}  // namespace emulation
