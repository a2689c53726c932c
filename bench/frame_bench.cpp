// The program's frame and fire step against the least the driver can do
// for the same work.
#include "bench/baseline_draws.h"
#include "bench/frame_parts.h"
#include "bench/harness.h"
#include "bench/machine.h"
#include "bench/program_start.h"
#include "fire/fire_step.h"

#include <cstdio>
#include <cstring>

namespace {

// The defaults are the full run; settingsFrom swaps in both shorter schedules together.
struct Settings {
    bench::Schedule frames{20, 0.25, 4};
    bench::Schedule steps{20, 0.1, 1};
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        // Any other argument is ignored.
        if (std::strcmp(argv[i], "--quick") == 0) settings = Settings{{5, 0.1, 4}, {5, 0.05, 1}};
    }
    return settings;
}

// Runs every path that is measured later, so that one-time work such as first-use set-up happens
// outside the timings. fixedFunctionStep leaves the pbuffer current, hence the return to the
// window before the next turn.
void warmUp(const bench::LeastFrame& least) {
    for (int i = 0; i < 100; ++i) {
        bench::loopTurn();
        runFireStep();
        bench::makeWindowCurrent();
        least.draw();
        bench::fixedFunctionStep();
        bench::makeWindowCurrent();
    }
}

void measureFrames(const bench::LeastFrame& least, const bench::Schedule& schedule) {
    const bench::Trial leastFrame{[&least] { least.draw(); }, bench::makeWindowCurrent};
    const auto compare = [&](const char* name, void (*frame)(), double goal) {
        const bench::Trial trial{frame, bench::makeWindowCurrent};
        // The mean spreads the cost of the occasional fire step over all frames. While fewer than
        // half of the frames step, a median would leave that cost out.
        bench::printComparison(name, "least frame", bench::compare(leastFrame, trial, schedule, bench::Statistic::mean),
                               goal);
    };
    compare("RenderFrame, fire at 20 Hz", bench::frame, 1.15);
    compare("loop turn (pump, Update, Render)", bench::loopTurn, 0);
    std::printf("the frame in parts:\n");
    compare("  display pass + swap", bench::displayPassAndSwap, 0);
    compare("  display pass + text + swap", bench::displayPassTextAndSwap, 0);
    compare("  RenderFrame, no fire step", bench::frameWithoutStep, 0);
}

void measureStep(const bench::Schedule& schedule) {
    const bench::Trial fixedFunction{bench::fixedFunctionStep, bench::makeWindowCurrent};
    const bench::Trial step{runFireStep, bench::makeWindowCurrent};
    // Every run here does the whole step, so a median fits and outliers carry little weight.
    bench::printComparison("fire step (runFireStep)", "fixed-function passes",
                           bench::compare(fixedFunction, step, schedule, bench::Statistic::median), 1.2);
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    if (!bench::startProgram()) return 1;
    bench::LeastFrame least;
    // Needs the window that startProgram sets up, since the trivial program is built in its
    // context.
    if (!least.prepare()) return 1;
    warmUp(least);
    measureFrames(least, settings.frames);
    measureStep(settings.steps);
    bench::stopProgram();
    return 0;
}
