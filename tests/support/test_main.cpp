// The entry point of every test program: GoogleTest's, with the early-exit
// guard.
#include "tests/support/early_exit_guard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A death test's child runs the test program again to run one statement,
// which may end it on purpose.
bool isDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool deathTestChild = isDeathTestChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!deathTestChild) testing_support::guardAgainstEarlyExit();
    return RUN_ALL_TESTS();
}
