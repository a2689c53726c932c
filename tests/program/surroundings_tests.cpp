// The whole program in hostile surroundings: a working directory it cannot
// write, a log deleted under it, screenshot names already taken in every
// way, and an X server that goes away while it runs.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::uintmax_t screenshotSize = 18 + 320 * 240 * 4;

std::size_t entriesIn(const std::string& directory) {
    return std::size_t(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

const fs::perms readAndEnterOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

TEST(Surroundings, AReadOnlyWorkingDirectoryGetsNothingAndTheRunStillEndsWell) {
    TemporaryDirectory directory;
    fs::permissions(directory.path(), readAndEnterOnly);
    ProgramRun run(directory.path(), {{"CALORITH_GL_ERRORS", "0x500"}}, CALORITH_TESTBUILD, Identity::unprivileged);
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_F1);
    run.sleep(0.3);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(entriesIn(directory.path()), 0u);
    // Error records that cannot reach the log are not echoed either.
    EXPECT_EQ(result.standardOutput, "");
}

TEST(Surroundings, ALogDeletedWhileRunningIsStartedAgainByTheNextRecord) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    ASSERT_TRUE(fs::remove(directory.file("Error Log.txt")));
    run.sleep(0.2);
    EXPECT_FALSE(fs::exists(directory.file("Error Log.txt")));
    run.tapKey(XK_F1);
    run.sleep(0.3);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, screenshotRecords("screen000.tga") + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(Surroundings, WithNineHundredNinetyNineScreenshotsTheLastNameIsTakenThenNoneIsLeft) {
    TemporaryDirectory directory;
    for (int number = 0; number < 999; ++number) writeText(directory.file(screenshotName(number)), "old");
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_F1);
    run.sleep(0.3);
    run.tapKey(XK_F1);
    run.sleep(0.3);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + screenshotRecords("screen999.tga") +
                              "<!> No space to save screenshot - 0-999 exist\n" + shutdownRecords);
    EXPECT_EQ(fs::file_size(directory.file("screen999.tga")), screenshotSize);
    for (int number = 0; number < 999; ++number)
        ASSERT_EQ(readFile(directory.file(screenshotName(number))), "old") << number;
}

// An unreadable name, a read-only one, a link to a file the user may write
// and a link to nowhere: none is replaced, no link is followed.
TEST(Surroundings, NamesTakenByUnreadableReadOnlyAndLinkedFilesAreNeverReplacedOrFollowed) {
    TemporaryDirectory directory;
    giveToUnprivilegedUser(directory.path());
    writeText(directory.file("screen000.tga"), "unreadable");
    giveToUnprivilegedUser(directory.file("screen000.tga"));
    fs::permissions(directory.file("screen000.tga"), fs::perms::owner_write);
    writeText(directory.file("screen001.tga"), "read-only");
    giveToUnprivilegedUser(directory.file("screen001.tga"));
    fs::permissions(directory.file("screen001.tga"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    writeText(directory.file("victim.txt"), "victim");
    giveToUnprivilegedUser(directory.file("victim.txt"));
    fs::create_symlink("victim.txt", directory.file("screen002.tga"));
    fs::create_symlink("ghost.txt", directory.file("screen003.tga"));

    ProgramRun run(directory.path(), {}, CALORITH_TESTBUILD, Identity::unprivileged);
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_F1);
    run.sleep(0.3);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();

    EXPECT_EQ(result.log, startupRecords + screenshotRecords("screen004.tga") + shutdownRecords);
    EXPECT_EQ(fs::file_size(directory.file("screen004.tga")), screenshotSize);
    fs::permissions(directory.file("screen000.tga"), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(readFile(directory.file("screen000.tga")), "unreadable");
    EXPECT_EQ(readFile(directory.file("screen001.tga")), "read-only");
    EXPECT_EQ(readFile(directory.file("victim.txt")), "victim");
    EXPECT_TRUE(fs::is_symlink(directory.file("screen002.tga")));
    EXPECT_TRUE(fs::is_symlink(directory.file("screen003.tga")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(directory.file("ghost.txt"))));
}

// Nothing can be drawn or released once the server is gone: the process
// ends at once with the exit code it always gives, its log holding every
// record written until then and standard error saying why.
TEST(Surroundings, WhenTheXServerGoesAwayTheProcessEndsWithoutHanging) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {{"DISPLAY", display.name()}});
    ASSERT_TRUE(run.waitForFrames());
    run.disconnect();
    display.stop();
    const RunResult result = run.finish(10.0);
    EXPECT_TRUE(result.exitedNormally) << "killed after waiting 10 seconds";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.log, startupRecords);
    EXPECT_EQ(result.standardError, "calorith: the connection to the X server was lost\n");
}

}  // namespace
