// The program's frame measured from outside: the program and the least
// frame, each a process of its own on the same X display, run in turns with
// the frame probe preloaded; every turn gives each its mean time per frame,
// its voluntary context switches per frame and its peak resident memory.
// Both inherit LP_NUM_THREADS.
#include "bench/harness.h"
#include "bench/machine.h"
#include "bench/probed_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Settings {
    int turns = 9;
    std::string timedFrames = "2000";
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) settings = Settings{3, "1000"};
    }
    return settings;
}

struct Sample {
    double frameSeconds = 0;
    double switchesPerFrame = 0;
    double peakResidentKiB = 0;
};

bool measure(const char* program, const Settings& settings, Sample& sample) {
    const std::string line = bench::runProbed(program, CALORITH_FRAME_PROBE, "CALORITH_FRAME_FD",
                                              {{"CALORITH_TIMED_FRAMES", settings.timedFrames}});
    double nanoseconds = 0;
    if (std::sscanf(line.c_str(), "%lf %lf %lf", &nanoseconds, &sample.switchesPerFrame, &sample.peakResidentKiB) != 3)
        return false;
    sample.frameSeconds = nanoseconds * 1e-9;
    return true;
}

struct Series {
    std::vector<double> least, program, ratio;
    void add(double leastValue, double programValue) {
        least.push_back(leastValue);
        program.push_back(programValue);
        ratio.push_back(programValue / leastValue);
    }
    bench::Figures figures() const {
        return bench::Figures{bench::median(least), bench::median(program), bench::median(ratio)};
    }
};

void printCount(const char* name, const Series& series, double goal) {
    const bench::Figures figures = series.figures();
    std::printf("%-34s %12.1f   %-24s %12.1f   ratio %5.3f", name, figures.candidate, "least frame process",
                figures.baseline, figures.ratio);
    if (goal > 0) std::printf("   goal <= %.2f %s", goal, figures.ratio <= goal ? "met" : "MISSED");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    Series frames, switches, resident;
    for (int turn = 0; turn < settings.turns; ++turn) {
        Sample least, program;
        const bool leastFirst = turn % 2 == 0;
        const bool measured = leastFirst ? measure(CALORITH_LEAST_FRAME, settings, least) &&
                                               measure(CALORITH_PROGRAM, settings, program)
                                         : measure(CALORITH_PROGRAM, settings, program) &&
                                               measure(CALORITH_LEAST_FRAME, settings, least);
        if (!measured) {
            std::fprintf(stderr, "window_frame_bench: a program ended before its frames were timed\n");
            return 1;
        }
        frames.add(least.frameSeconds, program.frameSeconds);
        switches.add(least.switchesPerFrame, program.switchesPerFrame);
        resident.add(least.peakResidentKiB, program.peakResidentKiB);
    }
    std::printf("%d turns of %s frames each, after 300; medians (program, least frame):\n", settings.turns,
                settings.timedFrames.c_str());
    const char* threads = std::getenv("LP_NUM_THREADS");
    const double frameGoal = threads && std::strcmp(threads, "1") == 0 ? 1.25 : 1.15;
    bench::printComparison("frame, separate processes", "least frame process", frames.figures(), frameGoal);
    printCount("voluntary switches per frame", switches, 0);
    printCount("peak resident memory, KiB", resident, 1.1);
    return 0;
}
