// The program's frame measured from outside: the program and the least
// frame, each a process of its own on the same X display, run in turns with
// the frame probe preloaded; every turn gives each its mean time per frame,
// its voluntary context switches per frame, its peak resident memory and
// the CPU time a frame takes on its main thread and on all its threads.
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
    // Another build's program, for a comparison of two builds on the same baselines.
    const char* program = CALORITH_PROGRAM;
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) settings.program = argv[++i];
        if (std::strcmp(argv[i], "--quick") == 0) {
            settings.turns = 3;
            settings.timedFrames = "1000";
        }
    }
    return settings;
}

struct Sample {
    double frameSeconds = 0;
    double switchesPerFrame = 0;
    double peakResidentKiB = 0;
    double mainThreadCpuSeconds = 0;  // a frame's, on the thread that swaps
    double processCpuSeconds = 0;     // a frame's, on all threads
};

bool measure(const char* program, const char* parts, const Settings& settings, Sample& sample) {
    bench::Environment environment = {{"CALORITH_TIMED_FRAMES", settings.timedFrames}};
    if (parts) environment.emplace_back("CALORITH_LEAST_FRAME", parts);
    const std::string line = bench::runProbed(program, CALORITH_FRAME_PROBE, "CALORITH_FRAME_FD", environment);
    double nanoseconds = 0, mainThreadNanoseconds = 0, processNanoseconds = 0;
    if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf", &nanoseconds, &sample.switchesPerFrame,
                    &sample.peakResidentKiB, &mainThreadNanoseconds, &processNanoseconds) != 5)
        return false;
    sample.frameSeconds = nanoseconds * 1e-9;
    sample.mainThreadCpuSeconds = mainThreadNanoseconds * 1e-9;
    sample.processCpuSeconds = processNanoseconds * 1e-9;
    return true;
}

// The baselines, each least_frame with some of its parts (least_frame.cpp).
struct Baseline {
    const char* name;
    const char* parts;
};

const Baseline baselines[] = {
    {"bare (clear, swap)", "bare"},
    {"least frame (quad)", "quad"},
    {"like-for-like (quad, text)", "text"},
};
const int baselineCount = int(sizeof baselines / sizeof baselines[0]);

struct Series {
    std::vector<double> baseline, program, ratio;
    void add(double baselineValue, double programValue) {
        baseline.push_back(baselineValue);
        program.push_back(programValue);
        ratio.push_back(programValue / baselineValue);
    }
};

void printSeries(const char* figure, const char* unit, double scale, const Series& series, const Baseline& against,
                 double goal) {
    std::printf("%-30s program %10.1f %-3s %-27s %10.1f %-3s ratio %5.3f [%5.3f-%5.3f]", figure,
                bench::median(series.program) * scale, unit, against.name, bench::median(series.baseline) * scale, unit,
                bench::median(series.ratio), bench::lowest(series.ratio), bench::highest(series.ratio));
    if (goal > 0) std::printf("   goal <= %.2f %s", goal, bench::median(series.ratio) <= goal ? "met" : "MISSED");
    std::printf("\n");
}

struct Figures {
    Series frames, switches, resident, mainThreadCpu, processCpu;
};

// One turn: the program and every baseline, in an order that moves by one
// each turn, so that no process always runs first.
bool runTurn(int turn, const Settings& settings, std::vector<Figures>& figures) {
    Sample program;
    std::vector<Sample> least(baselineCount);
    const int processes = baselineCount + 1;
    for (int step = 0; step < processes; ++step) {
        const int which = (step + turn) % processes;
        const bool measured = which == baselineCount
                                  ? measure(settings.program, nullptr, settings, program)
                                  : measure(CALORITH_LEAST_FRAME, baselines[which].parts, settings, least[which]);
        if (!measured) return false;
    }
    for (int i = 0; i < baselineCount; ++i) {
        figures[i].frames.add(least[i].frameSeconds, program.frameSeconds);
        figures[i].switches.add(least[i].switchesPerFrame, program.switchesPerFrame);
        figures[i].resident.add(least[i].peakResidentKiB, program.peakResidentKiB);
        figures[i].mainThreadCpu.add(least[i].mainThreadCpuSeconds, program.mainThreadCpuSeconds);
        figures[i].processCpu.add(least[i].processCpuSeconds, program.processCpuSeconds);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    std::vector<Figures> figures(baselineCount);
    for (int turn = 0; turn < settings.turns; ++turn) {
        if (!runTurn(turn, settings, figures)) {
            std::fprintf(stderr, "window_frame_bench: a program ended before its frames were timed\n");
            return 1;
        }
    }
    std::printf("%d turns of %s frames each, after 300; medians, ratio median [min-max]:\n", settings.turns,
                settings.timedFrames.c_str());
    const char* threads = std::getenv("LP_NUM_THREADS");
    const double frameGoal = threads && std::strcmp(threads, "1") == 0 ? 1.10 : 1.05;
    for (int i = 0; i < baselineCount; ++i) {
        const bool likeForLike = std::strcmp(baselines[i].parts, "text") == 0;
        printSeries("frame", "us", 1e6, figures[i].frames, baselines[i], likeForLike ? frameGoal : 0);
        printSeries("voluntary switches per frame", "", 1, figures[i].switches, baselines[i], 0);
        printSeries("peak resident memory", "KiB", 1, figures[i].resident, baselines[i], 1.1);
        printSeries("main thread CPU per frame", "us", 1e6, figures[i].mainThreadCpu, baselines[i], 0);
        printSeries("all threads CPU per frame", "us", 1e6, figures[i].processCpu, baselines[i], 0);
    }
    return 0;
}
