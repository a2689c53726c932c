// The drawing functions after OpenGL 1.1, which a program finds through
// wglGetProcAddress: the program's own stand-in for each binds the combiner
// program around the driver's function.
#pragma once

#include "platform/windows/interposition.h"

namespace platform::windows {

// The stand-in for the driver's function at driverAddress when the name is a
// later draw (it keeps that address for its calls), otherwise driverAddress.
PROC laterDraw(const char* name, PROC driverAddress);

}  // namespace platform::windows
