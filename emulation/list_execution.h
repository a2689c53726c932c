// Executing display lists that the emulation keeps: their segments through
// the driver and their emulated ops in between, in the order compiled.
#pragma once

#include "emulation/display_lists.h"

namespace emulation {

// Executes the lists in order, each as glCallList would.
void executeLists(ContextRecord& context, const ListNames& names);
// True when the emulation keeps any of the lists, so the driver cannot run them alone.
bool anyKept(const ContextRecord& context, const ListNames& names);

}  // namespace emulation
