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
#include "emulation/emulation.h"
#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "platform/linux/handles.h"
#include "platform/linux/x11/connection.h"

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Settings {
    long frames = 100000;
    long warmUpFrames = 1000;
    int traced = 0;
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    // The bound i + 1 < argc leaves every option a value to read, so an option given last without
    // one is passed over and its default stands, as unknown words are.
    for (int i = 1; i + 1 < argc; ++i) {
        // atol gives 0 for text that is no number; raising that to 1 keeps the later divisions by
        // the frame count away from zero.
        if (std::strcmp(argv[i], "--frames") == 0)
            settings.frames = std::max(1L, std::atol(argv[++i]));
        else if (std::strcmp(argv[i], "--trace") == 0)
            settings.traced = std::atoi(argv[++i]);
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
    // The first two are running totals that mean something only as a difference between two
    // snapshots; the two sizes below are levels at that moment.
    bench::AllocationCount allocations;
    unsigned long xRequests = 0;
    long residentKiB = 0;
    long heapInUseKiB = 0;
};

// What the allocator has handed out and not had back, in every arena.
long heapInUseKiB() {
    // glibc counts blocks it maps directly in hblkhd, apart from the arenas' uordblks, so large
    // blocks show up only in the sum.
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

Snapshot snapshot() {
    // Braced initialisers are evaluated left to right, so the allocation count is read before the
    // other three are asked for. NextRequest gives the serial number of the next X request and
    // sends none itself.
    return Snapshot{bench::allocationsSoFar(), NextRequest(x11::display()), bench::residentKiB(), heapInUseKiB()};
}

struct Run {
    long steps = 0;
    std::vector<long> residentByTenth;  // KiB after each tenth of the frames
    double seconds = 0;
};

Run runFrames(long frames) {
    Run run;
    double previousStep = lastUpdateTime;
    const bench::Clock::time_point start = bench::Clock::now();
    for (long frame = 0; frame < frames; ++frame) {
        loopIteration();
        // A fire step is recognised by the changed time stamp, so a frame adds at most one step
        // however often the stamp moved within it.
        if (lastUpdateTime != previousStep) {
            previousStep = lastUpdateTime;
            ++run.steps;
        }
        // With 100000 frames this samples after every 10000th; below 20 frames the interval is 1
        // and each frame gives a sample.
        if ((frame + 1) % std::max(1L, frames / 10) == 0) run.residentByTenth.push_back(bench::residentKiB());
    }
    run.seconds = bench::secondsSince(start);
    return run;
}

// What one frame costs on average between two snapshots.
struct PerFrame {
    double allocations = 0;
    double mainThreadAllocations = 0;
    // Negative when more blocks were freed than allocated between the snapshots.
    double blocksKept = 0;  // allocated and not freed
    double xRequests = 0;
};

PerFrame perFrame(const Snapshot& before, const Snapshot& after, long frames) {
    // For example, 500 allocated and 480 freed over 100 frames give 5 allocations and 0.2 blocks
    // kept per frame. The frame count must not be zero.
    const double allocated = double(after.allocations.all - before.allocations.all);
    const double freed = double(after.allocations.freed - before.allocations.freed);
    return PerFrame{allocated / double(frames),
                    double(after.allocations.thisThread - before.allocations.thisThread) / double(frames),
                    (allocated - freed) / double(frames), double(after.xRequests - before.xRequests) / double(frames)};
}

// The same counts for the least frame the driver can draw.
PerFrame leastFramePerFrame(long frames) {
    bench::LeastFrame least;
    // When the least frame cannot be prepared, its column reads 0.000 throughout and the program's
    // own figures are still reported.
    if (!least.prepare()) return PerFrame{};
    // These draws come before the first snapshot, so what the early frames cost once is not spread
    // over the counted ones.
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
    std::printf("frames                             %12ld (%ld fire steps, %.1f s, %.1f frames/s)\n", settings.frames,
                run.steps, run.seconds, frames / run.seconds);
    const PerFrame program = perFrame(before, after, settings.frames);
    printPerFrame("heap allocations per frame, all", program.allocations, least.allocations);
    printPerFrame("heap allocations per frame, main", program.mainThreadAllocations, least.mainThreadAllocations);
    printPerFrame("heap blocks kept per frame", program.blocksKept, least.blocksKept);
    printPerFrame("X requests per frame", program.xRequests, least.xRequests);
    std::printf("programs built in the first frame  %12u\n", programsAfterFirstFrame);
    // The count is read again here, so builds during the warm-up show as well as those in the
    // measured run.
    std::printf("programs built after it            %12u\n", emulation::programsBuilt() - programsAfterFirstFrame);
    std::printf("heap in use, KiB                   %12ld after warm-up, %ld at the end\n", before.heapInUseKiB,
                after.heapInUseKiB);
    std::printf("resident memory, KiB                 %ld after warm-up, then after each tenth:", before.residentKiB);
    for (long kib : run.residentByTenth) std::printf(" %ld", kib);
    // Of ten samples this takes index 5, the one after 60000 of 100000 frames.
    const long middle =
        run.residentByTenth.empty() ? before.residentKiB : run.residentByTenth[run.residentByTenth.size() / 2];
    const long secondHalfGrowth = after.residentKiB - middle;
    // Both limits must hold: resident growth since the middle sample of at most 1024 KiB, and heap
    // growth over the whole measured run of at most 64 KiB. Resident +300 with heap +80 is
    // GROWING; shrinking counts as flat.
    std::printf("\n                                   second half: %+ld KiB, %s\n", secondHalfGrowth,
                secondHalfGrowth <= 1024 && after.heapInUseKiB - before.heapInUseKiB <= 64 ? "flat" : "GROWING");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    if (!bench::startProgram()) return 1;
    // One turn on its own, so that the programs built at the first draw are counted apart from
    // later ones.
    loopIteration();
    const unsigned programsAfterFirstFrame = emulation::programsBuilt();
    runFrames(settings.warmUpFrames);
    const Snapshot before = snapshot();
    if (settings.traced > 0) bench::traceAllocations(settings.traced);
    const Run run = runFrames(settings.frames);
    const Snapshot after = snapshot();
    // Runs after the program's closing snapshot, which keeps its allocations and X requests out of
    // the program's figures. Both sides are averages per frame, so the shorter run still compares.
    const PerFrame least = leastFramePerFrame(std::min(settings.frames, 10000L));
    report(settings, programsAfterFirstFrame, before, run, after, least);
    bench::stopProgram();
    return 0;
}
