// Timing for the benchmarks: every figure is taken against a baseline in the
// same run, in alternating rounds, so that a busy machine slows both alike.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);
double median(std::vector<double> values);

// What was measured: medians over the rounds, in seconds per call, and the
// median of the rounds' candidate-to-baseline ratios.
struct Figures {
    double baseline = 0;
    double candidate = 0;
    double ratio = 0;
};

// One thing to time. `prepare` runs untimed before every call of `body`.
struct Trial {
    std::function<void()> body;
    std::function<void()> prepare = [] {};
};

// Each round runs each trial for `roundSeconds` and takes its mean time per
// call: the figure for work that is not the same in every call (a frame
// that steps the fire only now and then).
Figures compareByRate(const Trial& baseline, const Trial& candidate, int rounds, double roundSeconds);

// Each round times `callsPerRound` single calls of each trial and takes
// their median.
Figures compareByCall(const Trial& baseline, const Trial& candidate, int rounds, int callsPerRound);

// "name  candidate  baseline  ratio  (goal ...)"; a goal of 0 means none.
void printComparison(const std::string& name, const std::string& baselineName, const Figures& figures,
                     double goal);
void printFigure(const std::string& name, double value, const std::string& unit);

// A duration in the unit that reads best next to the others: microseconds.
double microseconds(double seconds);

}  // namespace bench
