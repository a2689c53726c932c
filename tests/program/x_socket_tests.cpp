// The X servers the tests start leave nothing in /tmp/.X11-unix: neither a
// socket file (which outlives a killed server) nor the folder itself (which
// the first server makes, owned by the tests' user, when it is missing).
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string socketFile(const std::string& display) { return "/tmp/.X11-unix/X" + display.substr(1); }

TEST(XSockets, TheGroupsServerHasNoSocketFile) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display[0], ':') << display;
    EXPECT_FALSE(fs::exists(socketFile(display))) << "xvfb-run's server listens on a socket file";
}

TEST(XSockets, AServerOfATestsOwnLeavesNoSocketOrLockFileEvenWhenKilled) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    EXPECT_FALSE(fs::exists(socketFile(display.name())));
    const std::string lock = "/tmp/.X" + display.name().substr(1) + "-lock";
    display.kill();
    EXPECT_FALSE(fs::exists(socketFile(display.name())));
    EXPECT_FALSE(fs::exists(lock));
}

}  // namespace
