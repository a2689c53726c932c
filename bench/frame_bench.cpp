// The program's frame and fire step against the least the driver can do
// for the same work.
#include "app/frame.h"
#include "bench/baseline_draws.h"
#include "bench/harness.h"
#include "bench/machine.h"
#include "bench/program_start.h"
#include "fire/fire_step.h"
#include "framework/gl_window.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Settings {
    int rounds = 12;
    double roundSeconds = 0.5;
    int callsPerRound = 200;
};

Settings settingsFrom(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) settings = Settings{4, 0.2, 50};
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
    const bench::Trial loopIteration{programLoopIteration, bench::makeWindowCurrent};
    const bench::Trial renderFrame{RenderFrame, bench::makeWindowCurrent};
    bench::printComparison("frame (pump, UpdateFrame, RenderFrame)", "least frame",
                           bench::compareByRate(leastFrame, loopIteration, settings.rounds, settings.roundSeconds),
                           1.15);
    bench::printComparison("RenderFrame", "least frame",
                           bench::compareByRate(leastFrame, renderFrame, settings.rounds, settings.roundSeconds),
                           1.15);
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
