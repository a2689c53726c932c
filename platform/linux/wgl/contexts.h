// What the layer's WGL contexts tell the rest of the layer.
#pragma once

#include "platform/win32_api/win32.h"

namespace contexts {

// A drawable is about to go: the thread's context, when current on this
// device context, is released first so that no context is left bound to a
// drawable that no longer exists.
void releaseIfCurrentOn(HDC dc);

}  // namespace contexts
