/*
 * Runs the frame and its parts while steering the fire through lastUpdateTime, the global that its
 * gate reads. Callers that need a steady 20 Hz go through atTwentyHertz, which keeps its own count
 * of time spent; frameWithoutStep shuts the gate itself.
 */
#include "bench/frame_parts.h"

#include "app/frame.h"
#include "bench/harness.h"
#include "fire/display_pass.h"
#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "platform/linux/handles.h"
#include "platform/linux/x11/connection.h"
#include "timing/fps_counter.h"

namespace bench {

namespace {

const double stepSeconds = updateInterval / 1000.0;
// Later than any timer time: the gate stays shut.
const double farFuture = 1e300;

// Starts at a full interval, so the first frame steps.
double secondsSinceStep = stepSeconds;

// Opens the fire's gate (0.0 always opens it) once per 50 ms spent in the
// frames run through here.
template <typename Frame>
void atTwentyHertz(Frame runFrame) {
    const Clock::time_point start = Clock::now();
    const bool step = secondsSinceStep >= stepSeconds;
    // Subtracting instead of resetting carries the remainder over: 53 ms leaves 3 ms towards the
    // next step. Frames of 10 ms step about every fifth time.
    if (step) secondsSinceStep -= stepSeconds;
    lastUpdateTime = step ? 0.0 : farFuture;
    runFrame();
    secondsSinceStep += secondsSince(start);
}

void driverSwap() { glXSwapBuffers(x11::display(), window.hDC->drawable); }

void frameRateText() {
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    window.print(0, 28, "FPS: %.2f", static_cast<double>(fpsCounter.fps));
    window.endTextMode();
    glColor4f(1, 1, 1, 1);
}

}  // namespace

void frame() { atTwentyHertz(RenderFrame); }

void loopTurn() {
    atTwentyHertz([] {
        window.pumpMessages();
        UpdateFrame();
        RenderFrame();
    });
}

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

}  // namespace bench
