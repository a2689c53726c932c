#include "bench/frame_parts.h"

#include "app/frame.h"
#include "fire/display_pass.h"
#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "platform/objects.h"
#include "timing/fps_counter.h"
#include "timing/timer.h"

namespace bench {

namespace {

// Later than any timer time: the gate stays shut.
const double farFuture = 1e300;

void driverSwap() { glXSwapBuffers(x11::display(), window.hDC->drawable); }

void frameRateText() {
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    window.print(0, 28, "FPS: %.2f", static_cast<double>(fpsCounter.fps));
    window.endTextMode();
    glColor4f(1, 1, 1, 1);
}

}  // namespace

void displayPassAndSwap() {
    drawFire();
    driverSwap();
}

void displayPassTextAndSwap() {
    drawFire();
    frameRateText();
    driverSwap();
}

void frameWithoutStep() {
    lastUpdateTime = farFuture;
    RenderFrame();
}

void letTheFireRun() {
    if (lastUpdateTime == farFuture) lastUpdateTime = timer.getTime();
}

}  // namespace bench
