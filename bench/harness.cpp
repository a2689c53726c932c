/*
 * Times two trials against each other. compare runs the rounds; in each, runRound lets the trials
 * take turns, and runTurn calls prepare untimed before it times each call of the body. A round's
 * samples shrink to one figure per trial and one ratio, and the medians of these over the rounds
 * are what printComparison shows.
 */
#include "bench/harness.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace bench {

namespace {

void runTurn(const Trial& trial, int calls, std::vector<double>& samples) {
    trial.prepare();
    for (int call = 0; call < calls; ++call) {
        const Clock::time_point start = Clock::now();
        trial.body();
        samples.push_back(secondsSince(start));
    }
}

double summarise(const std::vector<double>& samples, Statistic statistic) {
    if (statistic == Statistic::median) return median(samples);
    return std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
}

// Turns alternate which trial goes first, so that neither always runs on a
// machine the other has just warmed or cooled.
void runRound(const Trial& baseline, const Trial& candidate, const Schedule& schedule,
              std::vector<double>& baselineSamples, std::vector<double>& candidateSamples) {
    const Clock::time_point start = Clock::now();
    // The time is checked only between pairs of turns, so a round may run over, but both trials
    // get equally many samples. At least one pair must run, since the mean divides by the number
    // of samples.
    for (long turn = 0; secondsSince(start) < schedule.roundSeconds; ++turn) {
        if (turn % 2 == 0) {
            runTurn(baseline, schedule.callsPerTurn, baselineSamples);
            runTurn(candidate, schedule.callsPerTurn, candidateSamples);
        } else {
            runTurn(candidate, schedule.callsPerTurn, candidateSamples);
            runTurn(baseline, schedule.callsPerTurn, baselineSamples);
        }
    }
}

}  // namespace

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const std::size_t middle = values.size() / 2;
    // Only the middle element is put in its sorted place, with nothing larger before it, so for an
    // even count the lower middle is the largest of the first half. For 4, 1, 3, 2 these are 3 and
    // 2, giving 2.5.
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return (lower + upper) / 2;
}

double lowest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double highest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double microseconds(double seconds) { return seconds * 1e6; }

// The ratio is taken within each round and only then reduced to a median, so that drift between
// rounds cancels out. Baselines 10, 20, 30 with candidates 10, 30, 33 give ratios 1, 1.5 and 1.1,
// hence 1.1, although the medians 20 and 30 alone would suggest 1.5.
Figures compare(const Trial& baseline, const Trial& candidate, const Schedule& schedule, Statistic statistic) {
    std::vector<double> baselines, candidates, ratios;
    std::vector<double> baselineSamples, candidateSamples;
    for (int round = 0; round < schedule.rounds; ++round) {
        baselineSamples.clear();
        candidateSamples.clear();
        runRound(baseline, candidate, schedule, baselineSamples, candidateSamples);
        const double base = summarise(baselineSamples, statistic);
        const double cand = summarise(candidateSamples, statistic);
        baselines.push_back(base);
        candidates.push_back(cand);
        ratios.push_back(cand / base);
    }
    return Figures{median(baselines), median(candidates), median(ratios)};
}

void printComparison(const std::string& name, const std::string& baselineName, const Figures& figures, double goal) {
    std::printf("%-34s %9.1f us   %-24s %9.1f us   ratio %5.3f", name.c_str(), microseconds(figures.candidate),
                baselineName.c_str(), microseconds(figures.baseline), figures.ratio);
    // A goal of 0 or less means there is none, and the verdict is left out.
    if (goal > 0) std::printf("   goal <= %.2f %s", goal, figures.ratio <= goal ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
}

void printFigure(const std::string& name, double value, const std::string& unit) {
    std::printf("%-34s %12.3f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

}  // namespace bench
