// The program's wglChoosePixelFormatARB, which wglGetProcAddress hands out in
// place of the driver's.
#pragma once

#include "platform/windows/interposition.h"

namespace platform::windows::pixelformatchoice {

// The program's function standing in for the driver's `driverChoose`, or
// null when the driver has none.
PROC standIn(PROC driverChoose);

}  // namespace platform::windows::pixelformatchoice
