// The frame rate shown over the fire: frames counted per interval of just
// over a second of the millisecond clock.
#pragma once

#include <cstdint>

class FpsCounter {
public:
    void update();

    float fps;
    float lastTime;
    std::int32_t frames;
    float time;

private:
    // The clock reading, in whole milliseconds, at which the last interval
    // closed. Intervals are measured from it rather than from the float
    // seconds, whose steps grow to a quarter second with uptime.
    std::uint32_t intervalStartReading;
};

extern FpsCounter fpsCounter;
