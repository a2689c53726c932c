/*
 * Keeps one flag for each virtual-key code, which note sets and take reads and clears; codes
 * outside 1 to 255 are ignored, and repeated presses count once.
 */
#include "platform/linux/windowing/key_presses.h"

namespace keyPresses {
namespace {

bool pressedSinceLastQuery[256];

bool inRange(int virtualKey) { return virtualKey > 0 && virtualKey < 256; }

}  // namespace

void note(int virtualKey) {
    if (inRange(virtualKey)) pressedSinceLastQuery[virtualKey] = true;
}

bool take(int virtualKey) {
    if (!inRange(virtualKey)) return false;
    const bool pressed = pressedSinceLastQuery[virtualKey];
    pressedSinceLastQuery[virtualKey] = false;
    return pressed;
}

}  // namespace keyPresses
