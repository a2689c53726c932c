#include "timing/fps_counter.h"

#include "platform/gl_platform.h"

FpsCounter fpsCounter;

namespace {

const float secondsPerMillisecond = 0.001f;
const std::uint32_t intervalMilliseconds = 1000;

}  // namespace

void FpsCounter::update() {
    const std::uint32_t reading = timeGetTime();
    const float now = static_cast<float>(static_cast<double>(reading) * static_cast<double>(secondsPerMillisecond));
    ++frames;
    time = now;
    // Unsigned subtraction: exact at any uptime and right across a wrap of
    // the clock.
    const std::uint32_t elapsed = reading - intervalStartReading;
    if (elapsed <= intervalMilliseconds) return;
    fps = static_cast<float>(frames * 1000.0 / elapsed);
    frames = 0;
    lastTime = now;
    intervalStartReading = reading;
}
