// The cursor's display counter (ShowCursor): below zero the cursor is
// hidden over the program's windows.
#pragma once

#include "platform/linux/handles.h"

namespace cursor {

// Gives a window the cursor the counter calls for.
void applyTo(Display* connection, Window xWindow);

}  // namespace cursor
