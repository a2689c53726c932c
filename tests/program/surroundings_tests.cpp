// The whole program in hostile surroundings: a working directory it cannot
// write, a log deleted under it, screenshot names already taken in every
// way, an X server that goes away, its window destroyed by another client,
// signals, a driver too old for the combiner emulation and the focus moving
// away while a key is held.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros would otherwise replace.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::uintmax_t screenshotSize = 18 + 320 * 240 * 4;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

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

// The server gone while the program runs: nothing it held can be released,
// and each release says so, but the program still ends by its normal path.
// A frame under way when the server went may fail to switch contexts.
TEST(Surroundings, WhenTheXServerGoesAwayTheProgramShutsDownByItsNormalPath) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {{"DISPLAY", display.name()}});
    ASSERT_TRUE(run.waitForFrames());
    run.disconnect();
    display.kill();
    const RunResult result = run.finish(10.0);
    EXPECT_TRUE(result.exitedNormally) << "killed after waiting 10 seconds";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(withoutFailedSwitches(result.log), startupRecords + shutdownAfterServerLoss);
    EXPECT_EQ(result.standardOutput, errorLines(result.log));
    EXPECT_EQ(result.standardError, "calorith: the connection to the X server was lost\n");
}

// Killed while the program starts, the server takes the connection away in
// the middle of any call, inside the GL driver too. Whenever that is, the
// program ends with exit code 0 and its log ends at a failure it recorded
// (and echoed) or at its normal end; it never stops mid-way.
TEST(Surroundings, AnXServerKilledDuringStartUpNeverCrashesTheProgram) {
    const int runs = 30;
    int failedStartUps = 0;
    for (int attempt = 0; attempt < runs; ++attempt) {
        VirtualDisplay display;
        ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
        TemporaryDirectory directory;
        ProgramRun run(directory.path(), {{"DISPLAY", display.name()}});
        run.disconnect();
        run.sleep(0.030 + 0.001 * (attempt % 31));
        display.kill();
        const RunResult result = run.finish(10.0);
        ASSERT_TRUE(result.exitedNormally) << "attempt " << attempt << ", killed after " << 30 + attempt % 31
                                           << " ms:\n" << result.log;
        ASSERT_EQ(result.exitCode, 0) << attempt;
        const bool failed = endsWith(result.log, "<!> Demo Initiation failed\n");
        ASSERT_TRUE(failed || endsWith(result.log, "<-> Exiting...\n")) << attempt << ":\n" << result.log;
        ASSERT_NE(errorLines(result.log), "") << attempt << ":\n" << result.log;
        ASSERT_EQ(result.standardOutput, errorLines(result.log)) << attempt;
        failedStartUps += failed ? 1 : 0;
    }
    EXPECT_GT(failedStartUps, 0) << "the server was never lost during start-up";
}

// What another client or the system does to a running program, and the
// whole log it then leaves: every one ends the run by its normal shutdown.
struct RunningSurrounding {
    const char* name;
    void (*act)(ProgramRun& run, Window window);
    // A frame under way when the window went cannot switch to it any more.
    bool mayFailASwitch;
};

void destroyFromAnotherClient(ProgramRun&, Window window) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XCloseDisplay(other);
}

template <int signal>
void sendSignal(ProgramRun& run, Window) {
    ASSERT_EQ(kill(run.pid(), signal), 0);
}

const RunningSurrounding runningSurroundings[] = {
    {"WindowDestroyedByAnotherClient", destroyFromAnotherClient, true},
    {"SIGTERM", sendSignal<SIGTERM>, false},
    {"SIGINT", sendSignal<SIGINT>, false},
    {"SIGHUP", sendSignal<SIGHUP>, false},
};

void PrintTo(const RunningSurrounding& surrounding, std::ostream* out) { *out << surrounding.name; }

class WhileRunning : public testing::TestWithParam<RunningSurrounding> {};

TEST_P(WhileRunning, TheProgramShutsDownByItsNormalPath) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    GetParam().act(run, run.waitForWindow());
    const RunResult result = run.finish(10.0);
    EXPECT_TRUE(result.exitedNormally) << "killed after waiting 10 seconds, or by the signal";
    EXPECT_EQ(result.exitCode, 0);
    const std::string log = GetParam().mayFailASwitch ? withoutFailedSwitches(result.log) : result.log;
    EXPECT_EQ(log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.standardOutput, errorLines(result.log));
}

INSTANTIATE_TEST_SUITE_P(Surroundings, WhileRunning, testing::ValuesIn(runningSurroundings),
                         [](const testing::TestParamInfo<RunningSurrounding>& info) { return info.param.name; });

// A GLSL too old for the emulation's programs: the driver offers no
// NV_register_combiners, and the program says so.
TEST(Surroundings, ADriverThatCannotBuildTheCombinerProgramsLacksTheExtension) {
    TemporaryDirectory directory;
    const RunResult result =
        runToEnd(directory.path(), {{"MESA_GL_VERSION_OVERRIDE", "1.5"}, {"MESA_GLSL_VERSION_OVERRIDE", "100"}});
    EXPECT_EQ(result.exitCode, 0);
    const std::string expected =
        windowRecords + borderClampSupported + "<!> NV_register_combiners unsupported!\n<!> Demo Initiation failed\n";
    EXPECT_EQ(result.log, expected);
    EXPECT_EQ(result.standardOutput, errorLines(expected));
}

// The fire's rows below the frame-rate text: they change only when the fire
// advances.
std::vector<unsigned char> fireRows(const WindowImage& image) {
    const int firstFireRow = 40;
    if (image.height <= firstFireRow) return {};
    return {image.rgb.begin() + std::ptrdiff_t(firstFireRow) * image.width * 3, image.rgb.end()};
}

bool fireAdvances(ProgramRun& run) {
    const std::vector<unsigned char> before = fireRows(run.captureWindow());
    run.sleep(0.4);
    return !before.empty() && fireRows(run.captureWindow()) != before;
}

// P pressed in the program's window and released after the focus moved to
// another window: the program let go of P when it lost the focus, so U
// resumes the fire.
TEST(Surroundings, AKeyHeldWhileTheFocusMovesAwayIsReleased) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    const Window programWindow = run.waitForWindow();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const ::Window elsewhere = XCreateSimpleWindow(other, DefaultRootWindow(other), 400, 0, 100, 100, 0, 0, 0);
    XMapWindow(other, elsewhere);
    XSync(other, False);
    run.sleep(0.2);

    run.pressKey(XK_p);
    run.sleep(0.3);
    ASSERT_FALSE(fireAdvances(run)) << "P held pauses the fire";
    XSetInputFocus(other, elsewhere, RevertToParent, CurrentTime);
    XSync(other, False);
    run.sleep(0.2);
    run.releaseKey(XK_p);
    run.sleep(0.2);
    XSetInputFocus(other, programWindow, RevertToParent, CurrentTime);
    XSync(other, False);
    run.sleep(0.2);
    run.tapKey(XK_u);
    run.sleep(0.2);
    EXPECT_TRUE(fireAdvances(run)) << "U resumes the fire";

    XDestroyWindow(other, elsewhere);
    XCloseDisplay(other);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
}

}  // namespace
