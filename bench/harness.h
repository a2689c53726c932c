// Timing for the benchmarks: every figure is taken against a baseline in the
// same run. The two run in turns of a few calls each, so that a machine
// whose load changes from one moment to the next slows both alike.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);
double median(std::vector<double> values);
double lowest(const std::vector<double>& values);
double highest(const std::vector<double>& values);
double microseconds(double seconds);

// One thing to time. `prepare` runs untimed before every turn of calls.
struct Trial {
    std::function<void()> body;
    std::function<void()> prepare = [] {};
};

struct Schedule {
    int rounds = 20;
    double roundSeconds = 0.25;
    int callsPerTurn = 4;
};

// A round's figure for each trial: the mean time per call suits work that
// is not the same in every call (a frame that steps the fire now and then),
// the median suits work that is.
enum class Statistic { mean, median };

// What was measured, in seconds per call: the medians over the rounds, and
// the median of the rounds' candidate-to-baseline ratios.
struct Figures {
    double baseline = 0;
    double candidate = 0;
    double ratio = 0;
};

Figures compare(const Trial& baseline, const Trial& candidate, const Schedule& schedule, Statistic statistic);

// "name  candidate  baseline  ratio  (goal ...)"; a goal of 0 means none.
void printComparison(const std::string& name, const std::string& baselineName, const Figures& figures, double goal);
void printFigure(const std::string& name, double value, const std::string& unit);

}  // namespace bench
