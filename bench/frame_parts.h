// The program's frame, whole and taken apart. The benchmarks run it in turns
// with a baseline, so the fire steps once per 50 ms of time spent in these
// frames, not of wall-clock time: as often, per frame, as in the program.
#pragma once

namespace bench {

// RenderFrame, the fire stepping at its 20 Hz.
void frame();
// One turn of the program's loop: pumpMessages, UpdateFrame, RenderFrame.
void loopTurn();

// drawFire, then the driver's swap.
void displayPassAndSwap();
// drawFire, the frame-rate text as RenderFrame prints it, the driver's swap.
void displayPassTextAndSwap();
// RenderFrame with the fire's gate held shut.
void frameWithoutStep();

}  // namespace bench
