// The icon every top-level window shows (_NET_WM_ICON) and the one the
// desktop entry installs: a small fire in the fire's own palette.
#pragma once

#include <cstdint>
#include <vector>

namespace windowIcon {

const int size = 48;

// size x size pixels, top row first, each 0xAARRGGBB.
std::vector<std::uint32_t> argbPixels();

}  // namespace windowIcon
