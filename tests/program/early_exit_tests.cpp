// A test program that ends before every test ran fails, whatever exit code
// the call that ended it gave; processes it forks keep their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the probe program with a filter that picks its tests, then checks the exit code, the output
// and whether the last test was reached. Disabled probe tests are switched on by a flag, so each
// case can name the one that exits or forks.
struct ProbeRun {
    int exitCode = -1;
    std::string output;
};

ProbeRun runProbe(const std::string& tests) {
    // Quoted: the build folder's path may hold spaces.
    const std::string command = "'" + std::string(CALORITH_EARLY_EXIT_PROBE) +
                                "' --gtest_also_run_disabled_tests --gtest_filter='" + tests + "' 2>&1";
    ProbeRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, read);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

struct EarlyExitCase {
    const char* name;
    const char* tests;
    int exitCode;
    const char* saying;  // in the output, when not empty
};

// In the second case the probe calls exit(0), yet 1 is expected; in the third the child's exit
// code 3 must not become the probe's.
const EarlyExitCase cases[] = {
    {"AllRunAndPass", "Probe.Passes:Probe.RunsLast", 0, ""},
    {"ExitWithZeroPartWay", "Probe.Passes:Probe.DISABLED_ExitsWithZero:Probe.RunsLast", 1,
     "ended early, in Probe.DISABLED_ExitsWithZero"},
    {"ForkedChildExits", "Probe.DISABLED_ForksAChildThatExits:Probe.RunsLast", 0, ""},
};

void PrintTo(const EarlyExitCase& c, std::ostream* out) { *out << c.name; }

class EarlyExit : public testing::TestWithParam<EarlyExitCase> {};

TEST_P(EarlyExit, FailsTheTestProgramOnlyWhenItEndsBeforeItsLastTest) {
    const EarlyExitCase& c = GetParam();
    const ProbeRun run = runProbe(c.tests);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // An empty `saying` is found at position 0, so such a case passes here.
    EXPECT_NE(run.output.find(c.saying), std::string::npos) << run.output;
    const bool lastTestRan = run.output.find("[       OK ] Probe.RunsLast") != std::string::npos;
    // RunsLast is defined last in the probe, so its OK line must appear when 0 is expected and be
    // absent when 1 is.
    EXPECT_EQ(lastTestRan, c.exitCode == 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyExit, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<EarlyExitCase>& info) { return info.param.name; });

}  // namespace
