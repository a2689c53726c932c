/*
 * Registers a Google Test listener that tracks progress in file-level variables, and an exit
 * handler that reads them and forces status 1 if the run is unfinished.
 */
#include "tests/support/early_exit_guard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace testing_support {

namespace {

bool testsUnderWay = false;
pid_t guardedProcess = 0;
// Filled in as tests start and end: the exit handler must not allocate.
char whereItStands[512] = "before the first test";

void failIfTheTestsWereCutShort() {
    // A forked child inherits the handler and the flag, but its process id differs, so its exit
    // code stands.
    if (!testsUnderWay || getpid() != guardedProcess) return;
    std::fflush(stdout);
    std::fprintf(stderr, "\n[  FAILED  ] the test program ended early, %s: exit() was called before every test ran\n",
                 whereItStands);
    std::fflush(stderr);
    // _exit replaces the status and skips stdio's own flushing, hence the explicit flushes above.
    _exit(1);
}

class EarlyExitGuard : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override {
        guardedProcess = getpid();
        testsUnderWay = true;
        std::atexit(failIfTheTestsWereCutShort);
    }
    void OnTestStart(const testing::TestInfo& test) override {
        std::snprintf(whereItStands, sizeof whereItStands, "in %s.%s", test.test_suite_name(), test.name());
    }
    void OnTestEnd(const testing::TestInfo& test) override {
        std::snprintf(whereItStands, sizeof whereItStands, "after %s.%s", test.test_suite_name(), test.name());
    }
    // Clearing the flag makes the handler do nothing at a normal exit.
    void OnTestProgramEnd(const testing::UnitTest&) override { testsUnderWay = false; }
};

}  // namespace

// The listener list takes ownership of the guard.
void guardAgainstEarlyExit() { testing::UnitTest::GetInstance()->listeners().Append(new EarlyExitGuard); }

}  // namespace testing_support
