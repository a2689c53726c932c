// A test program for the early-exit guard's own tests (tests/program/
// early_exit_tests.cpp): each disabled test ends or forks the way a test
// under the guard may, and is picked by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(Probe, Passes) {}

TEST(Probe, DISABLED_ExitsWithZero) { std::exit(0); }

TEST(Probe, DISABLED_ForksAChildThatExits) {
    const pid_t child = fork();
    if (child == 0) std::exit(3);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the child's own exit code is kept";
}

TEST(Probe, RunsLast) {}

}  // namespace
