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
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) settings.runs = 3;
    }
    return settings;
}

// Seconds from the fork to the first presented frame, or -1 when the
// program ended without one.
double timeToFirstFrame(const char* program) {
    const long long start = bench::monotonicNanoseconds();
    const std::string line = bench::runProbed(program, CALORITH_FIRST_FRAME_PROBE, "CALORITH_FIRST_FRAME_FD");
    if (line.empty()) return -1;
    return double(std::atoll(line.c_str()) - start) * 1e-9;
}

bool measureFirstFrames(const Settings& settings) {
    std::vector<double> minimal, program, ratios;
    for (int run = 0; run < settings.runs; ++run) {
        const double base = timeToFirstFrame(CALORITH_MINIMAL_GLX);
        const double cand = timeToFirstFrame(CALORITH_PROGRAM);
        if (base <= 0 || cand <= 0) {
            std::fprintf(stderr, "startup_bench: a program ended before its first frame\n");
            return false;
        }
        minimal.push_back(base);
        program.push_back(cand);
        ratios.push_back(cand / base);
    }
    bench::printComparison("start-up to the first frame", "minimal GLX program",
                           bench::Figures{bench::median(minimal), bench::median(program), bench::median(ratios)},
                           1.5);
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
        std::printf("  %-40s %9.1f us\n", name.c_str(), bench::median(samples[name]));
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
