// The program's frame and fire step against the least the driver can do
// for the same work.
#include "app/frame.h"
#include "bench/baseline_draws.h"
#include "bench/frame_parts.h"
#include "bench/harness.h"
#include "bench/machine.h"
#include "bench/program_start.h"
#include "fire/fire_step.h"
#include "framework/gl_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Settings {
    int rounds = 30;
    double roundSeconds = 0.2;
    int callsPerRound = 100;
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) settings = Settings{6, 0.1, 30};
    }
    return settings;
}

void programLoopIteration() {
    window.pumpMessages();
    UpdateFrame();
    RenderFrame();
}

void warmUp(const bench::LeastFrame& least) {
    for (int i = 0; i < 100; ++i) {
        programLoopIteration();
        runFireStep();
        bench::makeWindowCurrent();
        least.draw();
        bench::fixedFunctionStep();
        bench::makeWindowCurrent();
    }
}

void measureFrames(const bench::LeastFrame& least, const Settings& settings) {
    const bench::Trial leastFrame{[&least] { least.draw(); }, bench::makeWindowCurrent};
    const auto compare = [&](const char* name, const bench::Trial& trial, double goal) {
        bench::printComparison(name, "least frame",
                               bench::compareByRate(leastFrame, trial, settings.rounds, settings.roundSeconds), goal);
    };
    const auto running = [] {
        bench::makeWindowCurrent();
        bench::letTheFireRun();
    };
    compare("RenderFrame, fire at 20 Hz", bench::Trial{RenderFrame, running}, 1.15);
    compare("loop turn (pump, Update, Render)", bench::Trial{programLoopIteration, running}, 0);
    std::printf("the frame in parts:\n");
    compare("  display pass + swap", bench::Trial{bench::displayPassAndSwap, bench::makeWindowCurrent}, 0);
    compare("  display pass + text + swap", bench::Trial{bench::displayPassTextAndSwap, bench::makeWindowCurrent}, 0);
    compare("  RenderFrame, no fire step", bench::Trial{bench::frameWithoutStep, bench::makeWindowCurrent}, 0);
    bench::letTheFireRun();
}

void measureStep(const Settings& settings) {
    const bench::Trial fixedFunction{bench::fixedFunctionStep, bench::makeWindowCurrent};
    const bench::Trial step{runFireStep, bench::makeWindowCurrent};
    bench::printComparison("fire step (runFireStep)", "fixed-function passes",
                           bench::compareByCall(fixedFunction, step, settings.rounds, settings.callsPerRound), 1.2);
}

}  // namespace

int main(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    bench::printMachine();
    if (!bench::startProgram()) return 1;
    bench::LeastFrame least;
    if (!least.prepare()) return 1;
    warmUp(least);
    measureFrames(least, settings);
    measureStep(settings);
    bench::stopProgram();
    return 0;
}
