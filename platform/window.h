// The live windows, shared by the message queue, the input code and the
// device contexts. A handle stays valid from CreateWindowExA until
// DestroyWindow; after that no message reaches it.
#pragma once

#include "platform/objects.h"

#include <vector>

namespace windows {

bool isLive(HWND window);
// The window whose client area is this X window, or null.
HWND fromXWindow(Window xWindow);
std::vector<HWND> all();

}  // namespace windows
