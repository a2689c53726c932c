// X events as the window messages Windows would post for them.
#pragma once

#include "platform/linux/handles.h"

namespace xEvents {

// Turns the X events that have arrived into messages, without waiting, and
// a closing signal or the loss of the X server into WM_CLOSE for each
// top-level window, as its close box would.
void take();

// Posts the messages one X event stands for, if any. Events for windows
// that are gone, or that Windows has no message for, are dropped.
void translate(Display* connection, XEvent& event);

}  // namespace xEvents
