// Draws while the combiners are enabled: the program for the state is bound
// at glBegin and the one before it is back after glEnd. A compiled glBegin
// ends the list's segment where the order needs it (display_lists.h).
#pragma once

#include "emulation/context_record.h"

namespace emulation {

// Called before the driver's glBegin.
void beginPrimitive(ContextRecord& context);
// Called after the driver's glEnd.
void endPrimitive(ContextRecord& context);

// Executes a segment of a display list, through the program of the state
// if it draws while the combiners are enabled.
void callSegment(ContextRecord& context, const Segment& segment);

}  // namespace emulation
