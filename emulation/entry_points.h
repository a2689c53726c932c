// The 13 entry points of NV_register_combiners as the layer serves them.
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

// The entry point of that name, or null for any other name.
PROC entryPoint(const char* name);

}  // namespace emulation
