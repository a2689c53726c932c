/*
 * Answers every seam with normal behaviour: no call fails or waits, nothing is hidden or
 * overridden, and clock readings pass through unchanged.
 */
#include "platform/linux/seams/seams.h"

namespace seams {

bool callFails(const char*) { return false; }
std::uint32_t adjustClock(std::uint32_t realMilliseconds) { return realMilliseconds; }
bool extensionHidden(const char*) { return false; }
bool limitOverridden(unsigned, int*) { return false; }
unsigned takeInjectedGLError() { return 0; }
int messageBoxAnswer() { return 0; }
void stallCall(const char*) {}

}  // namespace seams
