// Timer time in milliseconds, pausable: while paused it stands still, and
// after resuming it goes on from where it stopped.
#pragma once

#include <cstdint>

class Timer {
public:
    void reset();
    double getTime();
    void pause();
    void unpause();

    bool isPaused;
    double pauseTime;
    double startTime;

private:
    double readClock();

    // The 32-bit millisecond clock wraps after about 49.7 days; readings
    // are widened into a count that keeps rising across a wrap.
    std::uint32_t lastReading;
    double widenedReading;
};

extern Timer timer;
