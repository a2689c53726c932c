// A closing signal asks the program to shut down by its normal path; a
// second one, while that shutdown is under way, ends the process at once by
// that signal: a shutdown that hangs can always be cut short. The shutdown
// is slowed by a seam in ReleaseDC, after the rendering context's release.
// A signal ignored when the program starts stays ignored; and the first
// closing signal ends the run in bounded time whatever the program waits
// for: a log lock another program holds, Xlib that never returns, an X
// server that does not answer.
#include "tests/support/gtest_xlib.h"

#include "tests/support/expected_logs.h"
#include "tests/support/lock_holder.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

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

class ServerKeptUp : public testing::Test {
protected:
    // The server resets when its last client leaves, and a connection made
    // meanwhile is refused: one kept open for the whole process keeps it
    // from resetting between one run's end and the next run's start.
    void SetUp() override {
        static Display* const keepsTheServerUp = XOpenDisplay(nullptr);
        ASSERT_NE(keepsTheServerUp, nullptr);
    }
};

class ASecondClosingSignal : public ServerKeptUp, public testing::WithParamInterface<SignalPair> {};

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

// Started with signals ignored, through the launcher, with the shutdown
// slowed so that an ignored signal can also be sent while it runs.
struct IgnoredAtStart {
    const char* name;
    const char* ignored;
    std::vector<int> sent;
};

void PrintTo(const IgnoredAtStart& row, std::ostream* out) { *out << row.name; }

const IgnoredAtStart ignoredAtStart[] = {
    {"HangUp", "HUP", {SIGHUP}},
    {"Interrupt", "INT", {SIGINT}},
    {"HangUpAndInterrupt", "HUP,INT", {SIGHUP, SIGINT}},
};

class ASignalIgnoredAtStart : public ServerKeptUp, public testing::WithParamInterface<IgnoredAtStart> {};

TEST_P(ASignalIgnoredAtStart, StaysIgnoredWhileRunningAndWhileShuttingDown) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path(),
                   {{"CALORITH_LAUNCH_PROGRAM", CALORITH_TESTBUILD},
                    {"CALORITH_LAUNCH_IGNORE", GetParam().ignored},
                    {"CALORITH_STALL", "ReleaseDC=1"}},
                   std::string(CALORITH_LIMITED_LAUNCH));
    ASSERT_TRUE(run.waitForFrames()) << "no frames:\n" << whatItLeft(run.finish(5.0));
    for (int signal : GetParam().sent) ASSERT_EQ(kill(run.pid(), signal), 0);
    // Still running: F1 is still taken.
    run.tapKey(XK_F1);
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen000.tga\n")) << "the ignored signal ended the run";
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    const std::string shuttingDown = "\n<-> DC and RC released.\n<-> Rendering Context Released.\n";
    EXPECT_TRUE(run.waitForLog(shuttingDown));
    for (int signal : GetParam().sent) kill(run.pid(), signal);

    const RunResult result = run.finish(30.0);
    EXPECT_TRUE(result.exitedNormally) << whatItLeft(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.log, startupRecords + screenshotRecords("screen000.tga") + shutdownRecords);
}

INSTANTIATE_TEST_SUITE_P(Signals, ASignalIgnoredAtStart, testing::ValuesIn(ignoredAtStart),
                         [](const testing::TestParamInfo<IgnoredAtStart>& info) { return info.param.name; });

const std::string lockNote = "calorith: another program has held the lock of \"Error Log.txt\" for over 1000 ms; "
                             "the records it keeps from the log follow here\n";

class TheFirstClosingSignal : public ServerKeptUp {};

// Another program holds the log's lock for the whole run: every record goes
// to standard error after the note, and SIGTERM ends the run as usual.
TEST_F(TheFirstClosingSignal, EndsARunWhoseLogLockIsHeldByAnotherProgram) {
    TemporaryDirectory directory;
    LockHolder holder(directory.file("Error Log.txt"));
    ASSERT_TRUE(holder.held());
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames()) << "no frames:\n" << whatItLeft(run.finish(5.0));
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    const RunResult result = run.finish(30.0);
    EXPECT_TRUE(result.exitedNormally) << whatItLeft(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, lockNote + startupRecords + shutdownRecords);
    EXPECT_EQ(result.log, "");
}

// The signal arrives while the first record waits for the lock: the wait
// ends in its time and the run closes before its first frame.
TEST_F(TheFirstClosingSignal, EndsAStartUpWaitingForTheLogLock) {
    TemporaryDirectory directory;
    LockHolder holder(directory.file("Error Log.txt"));
    ASSERT_TRUE(holder.held());
    ProgramRun run(directory.path());
    // The program has caught the closing signals before its first record.
    ASSERT_TRUE(run.waitFor([&] { return !run.currentErrors().empty() || !run.currentLog().empty(); }, 20.0))
        << whatItLeft(run.finish(5.0));
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    const RunResult result = run.finish(30.0);
    EXPECT_TRUE(result.exitedNormally) << whatItLeft(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError.rfind(lockNote, 0), 0u) << result.standardError;
    EXPECT_TRUE(endsWith(result.standardError, shutdownRecords)) << result.standardError;
}

// Xlib reading an authority file that never ends spins in XOpenDisplay:
// the signal ends the process in bounded time, by itself, and standard
// error says what the log lacks.
TEST_F(TheFirstClosingSignal, EndsAnXOpenDisplayThatNeverReturns) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {{"XAUTHORITY", "/dev/zero"}});
    ASSERT_TRUE(run.waitForLogged(classRegistered)) << whatItLeft(run.finish(5.0));
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    const RunResult result = run.finish(30.0);
    EXPECT_EQ(result.endingSignal, SIGTERM) << whatItLeft(result);
    EXPECT_EQ(result.log, classRegistered);
    EXPECT_EQ(result.standardError,
              "calorith: the run did not end within its time after the closing signal; it ends now, without its "
              "shutdown, so the log lacks the records after the last one written\n");
}

// A stopped X server answers nothing: the connection is given up and the
// shutdown goes on as for a lost server, with its whole log.
TEST_F(TheFirstClosingSignal, EndsARunWhoseXServerIsStopped) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {{"DISPLAY", display.name()}});
    ASSERT_TRUE(run.waitForFrames()) << "no frames:\n" << whatItLeft(run.finish(5.0));
    run.disconnect();
    display.freeze();
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    const RunResult result = run.finish(30.0);
    // What the run found is the stopped server's only if it stayed stopped.
    EXPECT_TRUE(display.stopped()) << "the X server did not stay stopped; the run left:\n" << whatItLeft(result);
    display.thaw();
    EXPECT_TRUE(result.exitedNormally) << whatItLeft(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(endsWith(result.log, "<-> Exiting...\n")) << result.log;
    EXPECT_EQ(result.standardError,
              "calorith: the X server has not answered since the closing signal; the connection is given up\n"
              "calorith: the connection to the X server was lost\n");
}

}  // namespace
