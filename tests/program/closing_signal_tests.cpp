// A closing signal asks the program to shut down by its normal path; a
// second one, while that shutdown is under way, ends the process at once by
// that signal: a shutdown that hangs can always be cut short. The shutdown
// is slowed by a seam in ReleaseDC, after the rendering context's release.
#include "tests/support/gtest_xlib.h"

#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

using namespace testing_support;

namespace {

struct SignalPair {
    const char* name;
    int first;
    int second;
};

void PrintTo(const SignalPair& pair, std::ostream* out) { *out << pair.name; }

const SignalPair signalPairs[] = {
    {"SIGTERMThenSIGTERM", SIGTERM, SIGTERM}, {"SIGINTThenSIGINT", SIGINT, SIGINT},
    {"SIGHUPThenSIGHUP", SIGHUP, SIGHUP},     {"SIGTERMThenSIGINT", SIGTERM, SIGINT},
    {"SIGHUPThenSIGTERM", SIGHUP, SIGTERM},
};

// The log up to the slowed call: the shutdown has begun.
const std::string shutdownUnderWay = startupRecords + "\n<-> DC and RC released.\n<-> Rendering Context Released.\n";

std::string whatItLeft(const RunResult& result) {
    return "exit code " + std::to_string(result.exitCode) + ", signal " + std::to_string(result.endingSignal) +
           "\nstandard error:\n" + result.standardError + "log:\n" + result.log;
}

class ASecondClosingSignal : public testing::TestWithParam<SignalPair> {
protected:
    // The server resets when its last client leaves, and a connection made
    // meanwhile is refused: one kept open for the whole process keeps it
    // from resetting between one run's end and the next run's start.
    void SetUp() override {
        static Display* const keepsTheServerUp = XOpenDisplay(nullptr);
        ASSERT_NE(keepsTheServerUp, nullptr);
    }
};

TEST_P(ASecondClosingSignal, EndsTheShutdownAtOnceByItself) {
    TemporaryDirectory directory;
    // Longer than any delivery of the second signal, shorter than the wait
    // for the end: a second signal that is only noted ends the run normally.
    ProgramRun run(directory.path(), {{"CALORITH_STALL", "ReleaseDC=10"}});
    ASSERT_TRUE(run.waitForFrames()) << "no frames:\n" << whatItLeft(run.finish(5.0));
    ASSERT_EQ(kill(run.pid(), GetParam().first), 0);
    ASSERT_TRUE(run.waitForLogged(shutdownUnderWay)) << "the first signal began no shutdown";
    ASSERT_EQ(kill(run.pid(), GetParam().second), 0);

    const RunResult result = run.finish(30.0);
    EXPECT_EQ(result.endingSignal, GetParam().second)
        << "ended by " << (result.endingSignal ? strsignal(result.endingSignal) : "exit")
        << (result.exitedNormally ? ", exit code " + std::to_string(result.exitCode) : "");
    EXPECT_EQ(result.log, shutdownUnderWay) << "the shutdown went on";
}

INSTANTIATE_TEST_SUITE_P(Signals, ASecondClosingSignal, testing::ValuesIn(signalPairs),
                         [](const testing::TestParamInfo<SignalPair>& info) { return info.param.name; });

}  // namespace
