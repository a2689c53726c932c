// The program's frame taken apart, to show what each part adds to the least
// frame: the display pass, the frame-rate text, the fire step.
#pragma once

namespace bench {

// drawFire, then the driver's swap.
void displayPassAndSwap();
// drawFire, the frame-rate text as RenderFrame prints it, the driver's swap.
void displayPassTextAndSwap();
// RenderFrame with the fire's gate held shut: no step in any frame.
void frameWithoutStep();
// RenderFrame, the gate opening at its 20 Hz from now on.
void letTheFireRun();

}  // namespace bench
