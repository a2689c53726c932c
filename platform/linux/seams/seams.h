// Test seams: what the layer asks before doing the real thing. The program a
// user runs links seams_off.cpp, where every answer is "behave normally";
// test builds link seams_on.cpp, steered by seams_control.h or by the
// CALORITH_* environment variables listed there.
#pragma once

#include <cstdint>

namespace seams {

// True when a test wants this call of the named platform function to fail.
// Every call counts, so "name#N" in the control can pick out the Nth one.
bool callFails(const char* callName);

// The multimedia clock as the program sees it, given the real reading.
std::uint32_t adjustClock(std::uint32_t realMilliseconds);

// True when a test hides the named OpenGL or WGL extension.
bool extensionHidden(const char* extensionName);

// When a test overrides the glGetIntegerv limit pname, stores it and returns true.
bool limitOverridden(unsigned pname, int* value);

// The next OpenGL error code a test injected, or 0.
unsigned takeInjectedGLError();

// The answer a test gave for the next message box, or 0 when none.
int messageBoxAnswer();

// Returns once the named platform function has waited as long as a test
// asks (a slow shutdown, say); at once when no test asks.
void stallCall(const char* callName);

}  // namespace seams
