#include "bench/harness.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

double meanOverDuration(const Trial& trial, double roundSeconds) {
    trial.prepare();
    long calls = 0;
    const Clock::time_point start = Clock::now();
    double elapsed = 0;
    do {
        trial.body();
        ++calls;
        elapsed = secondsSince(start);
    } while (elapsed < roundSeconds);
    return elapsed / double(calls);
}

double medianOfCalls(const Trial& trial, int calls) {
    std::vector<double> samples;
    samples.reserve(std::size_t(calls));
    for (int call = 0; call < calls; ++call) {
        trial.prepare();
        const Clock::time_point start = Clock::now();
        trial.body();
        samples.push_back(secondsSince(start));
    }
    return median(samples);
}

// Alternates which trial goes first, so that neither always runs on a
// machine the other has just warmed or cooled.
template <typename RoundValue>
Figures compare(const Trial& baseline, const Trial& candidate, int rounds, RoundValue roundValue) {
    std::vector<double> baselines, candidates, ratios;
    for (int round = 0; round < rounds; ++round) {
        double base = 0, cand = 0;
        if (round % 2 == 0) {
            base = roundValue(baseline);
            cand = roundValue(candidate);
        } else {
            cand = roundValue(candidate);
            base = roundValue(baseline);
        }
        baselines.push_back(base);
        candidates.push_back(cand);
        ratios.push_back(cand / base);
    }
    return Figures{median(baselines), median(candidates), median(ratios)};
}

}  // namespace

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return (lower + upper) / 2;
}

double microseconds(double seconds) { return seconds * 1e6; }

Figures compareByRate(const Trial& baseline, const Trial& candidate, int rounds, double roundSeconds) {
    return compare(baseline, candidate, rounds,
                   [roundSeconds](const Trial& trial) { return meanOverDuration(trial, roundSeconds); });
}

Figures compareByCall(const Trial& baseline, const Trial& candidate, int rounds, int callsPerRound) {
    return compare(baseline, candidate, rounds,
                   [callsPerRound](const Trial& trial) { return medianOfCalls(trial, callsPerRound); });
}

void printComparison(const std::string& name, const std::string& baselineName, const Figures& figures,
                     double goal) {
    std::printf("%-34s %9.1f us   %-30s %9.1f us   ratio %5.3f", name.c_str(), microseconds(figures.candidate),
                baselineName.c_str(), microseconds(figures.baseline), figures.ratio);
    if (goal > 0) std::printf("   goal <= %.2f %s", goal, figures.ratio <= goal ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
}

void printFigure(const std::string& name, double value, const std::string& unit) {
    std::printf("%-34s %12.3f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

}  // namespace bench
