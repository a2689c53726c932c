// The 13 entry points of NV_register_combiners as the layer serves them.
#pragma once

#include "platform/win32.h"

namespace combiners {

// The entry point of that name, or null for any other name.
PROC entryPoint(const char* name);

}  // namespace combiners
