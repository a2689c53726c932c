// The non-client frame Windows draws around a window's client area, in
// pixels on each side, at the standard 96 dots per inch.
#pragma once

#include "platform/win32_api/win32.h"

namespace windowFrame {

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Margins margins(DWORD style, DWORD exStyle, bool hasMenu);

}  // namespace windowFrame
