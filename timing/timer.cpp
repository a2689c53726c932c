#include "timing/timer.h"

#include "platform/gl_platform.h"

Timer timer;

namespace {

struct ResetBeforeEntry {
    ResetBeforeEntry() { timer.reset(); }
} resetBeforeEntry;

}  // namespace

// The first reading of a zeroed timer widens to itself. Later readings add
// the milliseconds since the previous one, taken modulo 2^32, so a wrap in
// between costs nothing as long as readings come less than 49.7 days apart
// (the frame loop reads every frame; a pause skips readings, but the paused
// span is dropped anyway and unpause measures it in the same widened count).
double Timer::readClock() {
    const std::uint32_t reading = timeGetTime();
    widenedReading += static_cast<std::uint32_t>(reading - lastReading);
    lastReading = reading;
    return widenedReading;
}

void Timer::reset() { startTime = readClock(); }

double Timer::getTime() {
    if (isPaused) return pauseTime - startTime;
    return readClock() - startTime;
}

void Timer::pause() {
    if (isPaused) return;
    isPaused = true;
    pauseTime = readClock();
}

void Timer::unpause() {
    if (!isPaused) return;
    isPaused = false;
    startTime = (readClock() - pauseTime) + startTime;
}
