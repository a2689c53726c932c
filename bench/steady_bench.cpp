// The program's frame loop run long: what one frame allocates, what it asks
// of the X server, whether programs are still built after the first frame
// and whether the resident memory stays flat.
#include "app/frame.h"
#include "bench/allocation_counter.h"
#include "bench/baseline_draws.h"
#include "bench/harness.h"
#include "bench/machine.h"
#include "bench/program_start.h"
#include "bench/resident_memory.h"
#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "platform/combiners/emulation.h"
#include "platform/objects.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Settings {
    long frames = 100000;
    long warmUpFrames = 1000;
    int traced = 0;
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) settings.frames = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--trace") == 0) settings.traced = std::atoi(argv[++i]);
    }
    return settings;
}

// One turn of the program's loop, as WinMain runs it.
void loopIteration() {
    window.pumpMessages();
    UpdateFrame();
    RenderFrame();
}

struct Snapshot {
    bench::AllocationCount allocations;
    unsigned long xRequests = 0;
    long residentKiB = 0;
};

Snapshot snapshot() {
    return Snapshot{bench::allocationsSoFar(), NextRequest(x11::display()), bench::residentKiB()};
}

struct Run {
    long steps = 0;
    long peakResidentKiB = 0;
    double seconds = 0;
};

Run runFrames(long frames) {
    Run run;
    double previousStep = lastUpdateTime;
    const bench::Clock::time_point start = bench::Clock::now();
    for (long frame = 0; frame < frames; ++frame) {
        loopIteration();
        if (lastUpdateTime != previousStep) {
            previousStep = lastUpdateTime;
            ++run.steps;
        }
        if (frame % 1000 == 0) run.peakResidentKiB = std::max(run.peakResidentKiB, bench::residentKiB());
    }
    run.seconds = bench::secondsSince(start);
    return run;
}

// What one frame costs on average between two snapshots.
struct PerFrame {
    double allocations = 0;
    double mainThreadAllocations = 0;
    double xRequests = 0;
};

PerFrame perFrame(const Snapshot& before, const Snapshot& after, long frames) {
    return PerFrame{double(after.allocations.all - before.allocations.all) / double(frames),
                    double(after.allocations.thisThread - before.allocations.thisThread) / double(frames),
                    double(after.xRequests - before.xRequests) / double(frames)};
}

// The same counts for the least frame the driver can draw.
PerFrame leastFramePerFrame(long frames) {
    bench::LeastFrame least;
    if (!least.prepare()) return PerFrame{};
    for (int i = 0; i < 100; ++i) least.draw();
    const Snapshot before = snapshot();
    for (long frame = 0; frame < frames; ++frame) least.draw();
    return perFrame(before, snapshot(), frames);
}

void printPerFrame(const char* name, double program, double least) {
    std::printf("%-34s %12.3f   least frame %9.3f\n", name, program, least);
}

void report(const Settings& settings, unsigned programsAfterFirstFrame, const Snapshot& before, const Run& run,
            const Snapshot& after, const PerFrame& least) {
    const double frames = double(settings.frames);
    std::printf("frames                             %12ld (%ld fire steps, %.1f s, %.1f frames/s)\n",
                settings.frames, run.steps, run.seconds, frames / run.seconds);
    const PerFrame program = perFrame(before, after, settings.frames);
    printPerFrame("heap allocations per frame, all", program.allocations, least.allocations);
    printPerFrame("heap allocations per frame, main", program.mainThreadAllocations, least.mainThreadAllocations);
    printPerFrame("X requests per frame", program.xRequests, least.xRequests);
    std::printf("programs built in the first frame  %12u\n", programsAfterFirstFrame);
    std::printf("programs built after it            %12u\n", combiners::programsBuilt() - programsAfterFirstFrame);
    const long growth = after.residentKiB - before.residentKiB;
    std::printf("resident memory                    %12ld KiB after warm-up, %ld KiB at the end, %ld KiB peak: %s\n",
                before.residentKiB, after.residentKiB, std::max(run.peakResidentKiB, after.residentKiB),
                growth <= 256 ? "flat" : "GROWING");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    if (!bench::startProgram()) return 1;
    loopIteration();
    const unsigned programsAfterFirstFrame = combiners::programsBuilt();
    runFrames(settings.warmUpFrames);
    const Snapshot before = snapshot();
    if (settings.traced > 0) bench::traceAllocations(settings.traced);
    const Run run = runFrames(settings.frames);
    const Snapshot after = snapshot();
    const PerFrame least = leastFramePerFrame(std::min(settings.frames, 10000L));
    report(settings, programsAfterFirstFrame, before, run, after, least);
    bench::stopProgram();
    return 0;
}
