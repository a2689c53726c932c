// Draws while the combiners are enabled: the program for the state is bound
// at glBegin (or before an array draw or a rectangle) and the one before it
// is back after glEnd (or after that draw). A compiled glBegin
// ends the list's segment where the order needs it (display_lists.h).
#pragma once

#include "emulation/context_record.h"

namespace emulation {

// Called before the driver's glBegin.
void beginPrimitive(ContextRecord& context);
// Called after the driver's glEnd.
void endPrimitive(ContextRecord& context);

// Around the driver's call of a draw that is a whole primitive by itself;
// between glBegin and glEnd (of the list being compiled, too) they do nothing.
void beginWholeDraw(ContextRecord& context);
void endWholeDraw(ContextRecord& context);

// Executes a segment of a display list, through the program of the state
// if it draws while the combiners are enabled.
void callSegment(ContextRecord& context, const Segment& segment);

}  // namespace emulation
