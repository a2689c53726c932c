// Where the pointer is on the screen, as the X events for the program's
// windows last told: motion, crossing, button and key events all carry it.
// The windows ask for motion and crossing events, so while the pointer is
// over them the position is current without asking the server; once it has
// left, the position is where it left.
#pragma once

#include "platform/linux/handles.h"

namespace pointerPosition {

// Takes the position from any event that carries one.
void noteEvent(const XEvent& event);

// The last position an event gave, or false when none has yet.
bool lastKnown(POINT* point);

// A position asked of the server, kept as if an event had given it.
void note(int rootX, int rootY);

}  // namespace pointerPosition
