// What the driver compiles for the window's first frame. llvmpipe builds a
// triangle set-up routine for each distinct set of fragment inputs in a
// context and keeps none of them in its disk cache, so every draw of the
// first frame that reads its inputs differently from the ones before it
// costs a compilation of its own at start-up: the frame-rate text reads what
// the display pass reads and shares its routine
// (tests/probes/setup_routine_probe.cpp counts them).
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

using namespace testing_support;

namespace {

struct Counted {
    int window = -1;
    int all = -1;
};

Counted countsIn(const std::string& text) {
    Counted counted;
    std::istringstream lines(text);
    std::string name;
    int count = 0;
    while (lines >> name >> count) {
        if (name == "window") counted.window = count;
        if (name == "all") counted.all = count;
    }
    return counted;
}

}  // namespace

TEST(FirstFrame, TheTextSharesTheDisplayPassSetUpRoutine) {
    TemporaryDirectory directory;
    // The loader splits LD_PRELOAD at spaces, and the build's path may hold
    // them: the probe is named from the working directory.
    std::filesystem::copy_file(CALORITH_SETUP_ROUTINE_PROBE, directory.file("setup_routine_probe.so"));
    const std::string counts = directory.file("setup routines");
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    ProgramRun run(directory.path(), {{"LD_PRELOAD", "./setup_routine_probe.so"},
                                      {"CALORITH_SETUP_PROBE_FILE", counts},
                                      {"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") +
                                                           ":verify_asan_link_order=0"}});
    ASSERT_TRUE(run.waitFor([&] { return countsIn(readFile(counts)).all >= 0; })) << run.currentErrors();
    const Counted counted = countsIn(readFile(counts));
    run.tapKey(XK_Escape);
    EXPECT_EQ(run.finish().exitCode, 0);
    if (counted.all == 0) GTEST_SKIP() << "the GL driver compiled no code with LLVM: not llvmpipe";
    EXPECT_EQ(counted.window, 1) << "set-up routines compiled in the window's first frame";
}
