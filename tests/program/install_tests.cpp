// cmake --install: the program, its desktop entry and its icon, and the
// installed program runs.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace testing_support;

namespace {

// Width and height from a PNG's header chunk.
std::pair<unsigned, unsigned> pngSize(const std::string& file) {
    if (file.size() < 24 || file.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 || file.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    const auto bigEndian = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(file[at + i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST(Install, LeavesTheProgramTheDesktopEntryAndTheIconAndTheProgramRuns) {
    TemporaryDirectory prefix;
    const std::string output = commandOutput("'" CALORITH_CMAKE "' --install '" CALORITH_BINARY_DIR "' --prefix '" +
                                             prefix.path() + "' 2>&1; echo \"exit $?\"");
    ASSERT_NE(output.find("exit 0\n"), std::string::npos) << output;

    const std::string program = prefix.file("bin/calorith");
    const auto permissions = std::filesystem::status(program).permissions();
    EXPECT_NE(permissions & std::filesystem::perms::others_exec, std::filesystem::perms::none);
    const std::string entry = readFile(prefix.file("share/applications/calorith.desktop"));
    for (const char* line : {"[Desktop Entry]\n", "Type=Application\n", "Name=Calorith\n", "Exec=calorith\n",
                             "Icon=calorith\n", "StartupWMClass=Calorith\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    const auto size = pngSize(readFile(prefix.file("share/icons/hicolor/48x48/apps/calorith.png")));
    EXPECT_EQ(size, std::make_pair(48u, 48u));

    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {}, program);
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
