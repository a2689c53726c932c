// The X servers the tests start leave nothing in /tmp/.X11-unix: they listen
// on no socket file there (one outlives a killed server), so they make no
// such file nor the folder itself (which the first server makes, owned by
// the tests' user, when it is missing). Other programs' servers may have
// left files there, so the tests ask the kernel which sockets listen.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Whether a socket listens at /tmp/.X11-unix/X<number of `display`>.
bool listensOnASocketFile(const std::string& display) {
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    std::istringstream table(readFile("/proc/net/unix"));
    const unsigned long acceptsConnections = 0x10000;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string slot, references, protocol, flags, type, state, inode, name;
        fields >> slot >> references >> protocol >> flags >> type >> state >> inode >> name;
        if (name == path && (std::stoul(flags, nullptr, 16) & acceptsConnections)) return true;
    }
    return false;
}

TEST(XSockets, TheGroupsServerListensOnNoSocketFile) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display[0], ':') << display;
    EXPECT_FALSE(listensOnASocketFile(display)) << "xvfb-run's server listens on a socket file";
}

TEST(XSockets, AServerOfATestsOwnListensOnNoSocketFileAndLeavesNoLockWhenKilled) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    EXPECT_FALSE(listensOnASocketFile(display.name()));
    const std::string lock = "/tmp/.X" + display.name().substr(1) + "-lock";
    const pid_t server = display.process();
    ASSERT_GT(server, 0);
    display.kill();
    // Another server may have taken the number since; the lock must not be this one's.
    const std::string left = readFile(lock);
    EXPECT_TRUE(left.empty() || std::atol(left.c_str()) != server) << lock << " still names " << server;
}

}  // namespace
