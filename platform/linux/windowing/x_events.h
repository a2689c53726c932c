// X events as the window messages Windows would post for them.
#pragma once

#include "platform/linux/handles.h"

namespace events {

// Posts the messages one X event stands for, if any. Events for windows
// that are gone, or that Windows has no message for, are dropped.
void translate(Display* connection, XEvent& event);

}  // namespace events
