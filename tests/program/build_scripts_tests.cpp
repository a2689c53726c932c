// The scripts behind the run command (tools/build, tools/install-packages)
// on a machine where something is wrong: what would stop the install
// halfway is named, in a sentence of its own, before anything is installed,
// and the run ends with exit 1; and two builds in one build folder take
// turns, the second saying it waits. The package tools are stand-ins on PATH.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so the file is written and closed at the end of its statement; Linux
// refuses to execute a file that is still open for writing. The caller's text starts on the
// script's second line and brings its own newlines.
void writeScript(const std::string& path, const std::string& text) {
    std::ofstream(path) << "#!/bin/sh\n" << text;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

// A folder for PATH with the real tools the scripts use and nothing else
// (so no sudo unless a stand-in is added).
void linkRealTools(const std::string& bin) {
    // Each tool is looked up on the test's own PATH. The newline that ends the output has to go,
    // or it would become part of the link's target. A tool that isn't found leaves `real` empty,
    // and create_symlink then throws instead of leaving a gap in the folder.
    for (const char* tool : {"sh", "sed", "tr", "grep", "mktemp", "rm", "cat"}) {
        std::string real = commandOutput(std::string("command -v ") + tool);
        if (!real.empty() && real.back() == '\n') real.pop_back();
        fs::create_symlink(real, bin + "/" + tool);
    }
}

// One state of the machine and the outcome expected from it. For example, OldCMake puts a cmake
// that reports 3.18.4 on PATH and expects the refusal that speaks of 3.18, exit 1 and no install
// call.
struct MissingCause {
    // Also the test's name in gtest, so it must be unique in the table and keep to letters and
    // digits.
    const char* name;
    const char* osRelease;
    const char* cmakeVersion;  // the stand-in cmake's, or null for none
    bool sudo;
    const char* updateOutput;  // what apt-get update prints
    const char* says;          // null: the packages are installed
};

const char* const bookworm = "ID=debian\nVERSION_ID=\"12\"\n";
const char* const updated = "Hit:1 http://deb.debian.org/debian bookworm InRelease\nReading package lists...\n";

const MissingCause missingCauses[] = {
    {"AllWell", bookworm, "3.25.1", true, updated, nullptr},
    {"DebianElevenFirst", "ID=debian\nVERSION_ID=\"11\"\n", nullptr, true, updated,
     "This is Debian 11: Calorith needs Debian 12 (bookworm) or newer, whose CMake is 3.25 or newer; nothing was "
     "installed.\n"},
    {"OldCMake", bookworm, "3.18.4", true, updated,
     "This CMake is 3.18: Calorith needs CMake 3.25 or newer (Debian 12 has it); nothing was installed.\n"},
    {"NoSudo", bookworm, nullptr, false, updated,
     "These Debian packages are missing: g++ cmake. sudo is not installed, so they cannot be installed as "
     "newcomer: install them as root (apt-get install g++ cmake), or install sudo and add newcomer to the sudo "
     "group.\n"},
    {"ArchiveUnreachable", bookworm, nullptr, true,
     "Err:1 http://deb.debian.org/debian bookworm InRelease\n  Temporary failure resolving 'deb.debian.org'\n"
     "Reading package lists...\nW: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  "
     "Temporary failure resolving 'deb.debian.org'\nW: Some index files failed to download. They have been "
     "ignored, or old ones used instead.\n",
     "The Debian package archive could not be reached (see apt-get update's errors above): check the network and "
     "the sources in /etc/apt/; nothing was installed.\n"},
};

void PrintTo(const MissingCause& cause, std::ostream* out) { *out << cause.name; }

class InstallPackages : public testing::TestWithParam<MissingCause> {};

TEST_P(InstallPackages, NameWhatWouldStopThemBeforeInstallingAnything) {
    const MissingCause& cause = GetParam();
    TemporaryDirectory scratch;
    const std::string bin = scratch.file("bin");
    fs::create_directory(bin);
    linkRealTools(bin);
    const std::string calls = scratch.file("apt-get calls");
    // Every package query fails, so both requested packages count as missing.
    writeScript(bin + "/dpkg-query", "exit 1\n");
    // An ordinary user: a uid other than 0 makes sudo matter, and the name reappears in the NoSudo
    // row's message.
    writeScript(bin + "/id", "case \"$1\" in -u) echo 1000 ;; -un) echo newcomer ;; esac\n");
    std::ofstream(scratch.file("update output")) << cause.updateOutput;
    // Records the arguments of each call on a line of its own and prints the row's text for
    // `update` only. The `||` form makes other calls succeed silently.
    writeScript(bin + "/apt-get",
                "echo \"$*\" >>'" + calls + "'\n[ \"$1\" != update ] || cat '" + scratch.file("update output") + "'\n");
    // Runs its arguments unchanged, so an apt-get started through sudo is recorded as well.
    if (cause.sudo) writeScript(bin + "/sudo", "exec \"$@\"\n");
    if (cause.cmakeVersion)
        writeScript(bin + "/cmake", std::string("echo 'cmake version ") + cause.cmakeVersion + "'\n");
    std::ofstream(scratch.file("os-release")) << cause.osRelease;

    // `env -i` with this PATH hides the machine's own sudo, cmake and apt-get. Standard error is
    // merged into the output, and the outer shell adds the exit code as the last line, which is
    // why the checks below search for "exit " from the end.
    const std::string output =
        commandOutput("env -i PATH='" + bin + "' CALORITH_OS_RELEASE='" + scratch.file("os-release") +
                      "' /bin/sh '" CALORITH_SOURCE_DIR "/tools/install-packages' g++ cmake 2>&1; echo \"exit $?\"");
    const std::string aptCalls = readFile(calls);
    if (!cause.says) {
        EXPECT_EQ(output.substr(output.rfind("exit ")), "exit 0\n") << output;
        EXPECT_NE(aptCalls.find("install -y -q --no-install-recommends g++ cmake"), std::string::npos) << aptCalls;
        return;
    }
    EXPECT_NE(output.find(cause.says), std::string::npos) << output;
    EXPECT_EQ(output.substr(output.rfind("exit ")), "exit 1\n") << output;
    // An `update` call may be on record, as finding the archive unreachable needs one; only an
    // install is ruled out.
    EXPECT_EQ(aptCalls.find("install"), std::string::npos) << "nothing is installed: " << aptCalls;
}

INSTANTIATE_TEST_SUITE_P(RunCommand, InstallPackages, testing::ValuesIn(missingCauses),
                         [](const testing::TestParamInfo<MissingCause>& info) { return info.param.name; });

// Waits up to a minute for `ready`, checking every 20 ms.
template <typename Ready>
bool waitFor(Ready ready) {
    // The condition is tested before the deadline, so it is tried at least once however slow the
    // machine is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Suits polling a file another process is still writing: half a message simply doesn't match yet.
bool holds(const std::string& file, const std::string& text) { return readFile(file).find(text) != std::string::npos; }

// tools/build of a copy of the scripts, whose stand-in cmake records its
// calls and holds the first build until the test lets it go.
TEST(RunCommand, TwoBuildsInOneFolderTakeTurnsAndTheSecondSaysItWaits) {
    TemporaryDirectory scratch;
    // The space in the folder's name also puts the scripts' quoting of paths to the test.
    const std::string repo = scratch.file("clone with space");
    fs::create_directories(repo + "/tools");
    for (const char* script : {"build", "build-lock", "install-packages"}) {
        fs::copy_file(CALORITH_SOURCE_DIR "/tools/" + std::string(script), repo + "/tools/" + script);
    }
    const std::string bin = scratch.file("bin");
    fs::create_directory(bin);
    const std::string calls = scratch.file("cmake calls"), release = scratch.file("release");
    // Reports packages as installed, so that no installation gets in the way of the builds.
    writeScript(bin + "/dpkg-query", "echo 'install ok installed'\n");
    // The loop is reached only if both tests before it fail, that is for `--build` with WHO set to
    // first. The `-S` calls and the whole second build return at once.
    writeScript(bin + "/cmake", "echo \"$WHO $1\" >>'" + calls +
                                    "'\n[ \"$1\" != --build ] || [ \"$WHO\" != first ] ||\n" + "    while [ ! -e '" +
                                    release + "' ]; do sleep 0.02; done\n");
    // The trailing `&` puts the subshell in the background, so a true result means only that it
    // was launched. The script's own exit code goes to the .rc file once it has ended.
    const auto start = [&](const std::string& who) {
        const std::string command = "(cd '" + scratch.path() + "' && PATH='" + bin + "':\"$PATH\" WHO=" + who +
                                    " sh '" + repo + "/tools/build' >" + who + ".out 2>&1; echo $? >" + who + ".rc) &";
        return std::system(command.c_str()) == 0;
    };
    ASSERT_TRUE(start("first"));
    // The second build may start only when the first is known to be inside its held `--build`;
    // started earlier, it could get its turn first.
    ASSERT_TRUE(waitFor([&] { return holds(calls, "first --build"); }));
    ASSERT_TRUE(start("second"));
    const std::string waiting = "Another build is running in " + repo + "/build: waiting for it to end.\n";
    // Kept for later instead of asserted here: leaving the test at this point would skip the
    // release, and the first build would go on looping.
    const bool saidItWaits = waitFor([&] { return holds(scratch.file("second.out"), waiting); });
    std::ofstream(release).put('\n');
    ASSERT_TRUE(waitFor([&] { return fs::exists(scratch.file("first.rc")) && fs::exists(scratch.file("second.rc")); }));
    EXPECT_TRUE(saidItWaits) << readFile(scratch.file("second.out"));
    // The whole record is compared, so a repeated or missing cmake call fails the test as well as
    // a wrong order.
    EXPECT_EQ(readFile(calls), "first -S\nfirst --build\nsecond -S\nsecond --build\n");
    EXPECT_EQ(readFile(scratch.file("first.rc")), "0\n");
    EXPECT_EQ(readFile(scratch.file("second.rc")), "0\n");
    EXPECT_NE(readFile(scratch.file("second.out")).find("The other build in " + repo + "/build has ended: going on.\n"),
              std::string::npos);
}

}  // namespace
