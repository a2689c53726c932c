// Draws while the combiners are enabled: the program for the state is bound
// at glBegin and the one before it is back after glEnd.
#pragma once

#include "emulation/context_record.h"

namespace emulation {

// Called before the driver's glBegin.
void beginPrimitive(ContextRecord& context);
// Called after the driver's glEnd.
void endPrimitive(ContextRecord& context);

// Around a display list that draws: binds the program if the combiners are enabled.
bool bindForList(ContextRecord& context);
void unbindAfterList(ContextRecord& context);

}  // namespace emulation
