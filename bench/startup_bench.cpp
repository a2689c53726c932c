// Start-up: from process start to the first frame the X server has, for the
// program and for the least GLX program, run in turns; then the program's
// start-up in its parts, each figure a median over fresh processes.
#include "bench/harness.h"
#include "bench/machine.h"
#include "bench/probed_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Settings {
    int runs = 15;
    // Another build's program, for a comparison of two builds on the same baselines.
    const char* program = CALORITH_PROGRAM;
    // A second build's program measured in the same turns, for an A/B of two builds.
    const char* against = nullptr;
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) settings.program = argv[++i];
        if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc) settings.against = argv[++i];
        if (std::strcmp(argv[i], "--quick") == 0) settings.runs = 3;
    }
    return settings;
}

// Seconds from the fork to the first presented frame, or -1 when the
// program ended without one.
double timeToFirstFrame(const char* program, const bench::Environment& environment = {}) {
    const long long start = bench::monotonicNanoseconds();
    const std::string line =
        bench::runProbed(program, CALORITH_FIRST_FRAME_PROBE, "CALORITH_FIRST_FRAME_FD", environment);
    if (line.empty()) return -1;
    return double(std::atoll(line.c_str()) - start) * 1e-9;
}

struct Baseline {
    const char* name;
    const char* program;
    bench::Environment environment;
};

// The bare GLX program, and least_frame with the quad and the least text
// draw: its first frame compiles its two shaders and draws both.
const Baseline baselines[] = {
    {"bare (minimal GLX)", CALORITH_MINIMAL_GLX, {}},
    {"like-for-like (quad, text)", CALORITH_LEAST_FRAME, {{"CALORITH_LEAST_FRAME", "text"}}},
};
const int baselineCount = int(sizeof baselines / sizeof baselines[0]);

struct Series {
    std::vector<double> baseline, program, ratio;
};

// The program's time against the other build's in each turn.
void printAgainst(const Settings& settings, const std::vector<double>& program, const std::vector<double>& other) {
    std::vector<double> ratio;
    for (std::size_t i = 0; i < program.size(); ++i) ratio.push_back(program[i] / other[i]);
    std::printf("program %8.1f ms   against %s %8.1f ms   ratio %5.3f [%5.3f-%5.3f]\n", bench::median(program) * 1e3,
                settings.against, bench::median(other) * 1e3, bench::median(ratio), bench::lowest(ratio),
                bench::highest(ratio));
}

bool measureFirstFrames(const Settings& settings) {
    std::vector<Series> series(baselineCount);
    std::vector<double> againstTimes;
    const int programs = settings.against ? 2 : 1;
    const int processes = baselineCount + programs;
    for (int run = 0; run < settings.runs; ++run) {
        std::vector<double> times(processes);
        for (int step = 0; step < processes; ++step) {
            const int which = (step + run) % processes;
            if (which < baselineCount) {
                times[which] = timeToFirstFrame(baselines[which].program, baselines[which].environment);
            } else {
                times[which] = timeToFirstFrame(which == baselineCount ? settings.program : settings.against);
            }
            if (times[which] <= 0) {
                std::fprintf(stderr, "startup_bench: a program ended before its first frame\n");
                return false;
            }
        }
        for (int i = 0; i < baselineCount; ++i) {
            series[i].baseline.push_back(times[i]);
            series[i].program.push_back(times[baselineCount]);
            series[i].ratio.push_back(times[baselineCount] / times[i]);
        }
        if (settings.against) againstTimes.push_back(times[baselineCount + 1]);
    }
    std::printf("start-up to the first frame, %d turns; medians, ratio median [min-max]:\n", settings.runs);
    for (int i = 0; i < baselineCount; ++i) {
        const double ratio = bench::median(series[i].ratio);
        std::printf("program %8.1f ms   %-27s %8.1f ms   ratio %5.3f [%5.3f-%5.3f]",
                    bench::median(series[i].program) * 1e3, baselines[i].name, bench::median(series[i].baseline) * 1e3,
                    ratio, bench::lowest(series[i].ratio), bench::highest(series[i].ratio));
        if (i == baselineCount - 1) std::printf("   goal <= 1.35 %s", ratio <= 1.35 ? "met" : "MISSED");
        std::printf("\n");
    }
    if (settings.against) printAgainst(settings, series[0].program, againstTimes);
    return true;
}

// Runs startup_phases once and adds its "name microseconds" lines.
bool runPhases(std::vector<std::string>& order, std::map<std::string, std::vector<double>>& samples) {
    std::FILE* output = popen(CALORITH_STARTUP_PHASES, "r");
    if (!output) return false;
    char line[256];
    while (std::fgets(line, sizeof line, output)) {
        char* space = std::strrchr(line, ' ');
        if (!space) continue;
        *space = '\0';
        const std::string name = line;
        if (!samples.count(name)) order.push_back(name);
        samples[name].push_back(std::atof(space + 1));
    }
    return pclose(output) == 0;
}

bool measurePhases(const Settings& settings) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> samples;
    for (int run = 0; run < settings.runs; ++run) {
        if (!runPhases(order, samples)) {
            std::fprintf(stderr, "startup_bench: the start-up phases did not run\n");
            return false;
        }
    }
    std::printf("the start-up in parts (median of %d processes):\n", settings.runs);
    for (const std::string& name : order) {
        const bool memory = name.rfind("resident", 0) == 0;
        std::printf("  %-40s %9.1f %s\n", name.c_str(), bench::median(samples[name]), memory ? "KiB" : "us");
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    std::fflush(stdout);
    return measureFirstFrames(settings) && measurePhases(settings) ? 0 : 1;
}
