// cmake --install: exactly the program, its desktop entry, its icon, its man
// page and its AppStream metadata, and the combiners' launcher, library and
// man page; the installed program runs; an install after a build of the
// program alone (the run command's) is whole, while one before any build
// copies nothing; and the uninstall target removes exactly what the installs
// copied, even after the package was made.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include "platform/linux/windowing/window_icon.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> installedFiles = {
    "bin/calorith",
    "bin/calorith-combiners",
    "lib/calorith/libcalorith-combiners.so",
    "share/applications/calorith.desktop",
    "share/icons/hicolor/48x48/apps/calorith.png",
    "share/man/man1/calorith-combiners.1.gz",
    "share/man/man6/calorith.6.gz",
    "share/metainfo/org.calorith.calorith.metainfo.xml",
};

// Every file under `prefix`, relative to it, sorted.
std::vector<std::string> filesUnder(const std::string& prefix) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        // Directories are left out, so an extra empty directory would go unnoticed; an extra file
        // would not.
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), prefix).string());
    }
    // Directory iteration has no specified order, so without the sort the comparison with
    // installedFiles could fail by chance.
    std::sort(files.begin(), files.end());
    return files;
}

// The install record of the tests' own, so that they leave the build
// folder's (which the uninstall target reads) as the user's installs made it.
std::string recordEnvironment(const std::string& record) { return "CALORITH_INSTALL_RECORD='" + record + "' "; }

const TemporaryDirectory& recordFolder() {
    static const TemporaryDirectory folder;
    return folder;
}

// Runs `cmake --install` of `build` into `prefix`, recording in `record`; its
// output ends with "exit N".
std::string install(const std::string& build, const std::string& prefix,
                    const std::string& record = recordFolder().file("install_record.txt")) {
    return commandOutput(recordEnvironment(record) + "'" CALORITH_CMAKE "' --install '" + build + "' --prefix '" +
                         prefix + "' 2>&1; echo \"exit $?\"");
}

// Runs `cmake --build build --target uninstall` with `record`.
std::string uninstall(const std::string& build, const std::string& record) {
    return commandOutput(recordEnvironment(record) + "'" CALORITH_CMAKE "' --build '" + build +
                         "' --target uninstall 2>&1; echo \"exit $?\"");
}

// The icon's pixels as ImageMagick decodes the PNG, each 0xFFRRGGBB.
std::vector<std::uint32_t> decodedIcon(const std::string& png, const TemporaryDirectory& scratch) {
    const std::string rgb = scratch.file("icon.rgb");
    // A failed conversion gives an empty list, which shows up as a mismatch in the caller's
    // comparison.
    if (std::system(("convert '" + png + "' -depth 8 rgb:'" + rgb + "'").c_str()) != 0) return {};
    const std::string bytes = readFile(rgb);
    std::vector<std::uint32_t> pixels;
    // The raw file is three bytes to a pixel with no header. The bound i + 2 keeps an incomplete
    // last pixel from being read past the end.
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        // The cast to unsigned char comes first because a plain char may be signed: 0x80 would
        // otherwise widen to 0xFFFFFF80 and spill into the other channels.
        const auto byte = [&](std::size_t at) { return std::uint32_t(static_cast<unsigned char>(bytes[at])); };
        // Bytes 12 34 56 (hex) become 0xFF123456. The alpha is set here and not read from the
        // picture, so the comparison says nothing about transparency.
        pixels.push_back(0xFF000000u | byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2));
    }
    return pixels;
}

TEST(Install, LeavesExactlyTheProgramItsDesktopFilesAndManPageAndTheProgramRuns) {
    TemporaryDirectory prefix;
    const std::string output = install(CALORITH_BINARY_DIR, prefix.path());
    ASSERT_TRUE(endsWith(output, "exit 0\n")) << output;
    EXPECT_EQ(filesUnder(prefix.path()), installedFiles);

    const std::string program = prefix.file("bin/calorith");
    for (const char* executable : {"bin/calorith", "bin/calorith-combiners"}) {
        const auto permissions = fs::status(prefix.file(executable)).permissions();
        EXPECT_NE(permissions & fs::perms::others_exec, fs::perms::none) << executable;
    }
    const std::string entry = readFile(prefix.file("share/applications/calorith.desktop"));
    for (const char* line : {"[Desktop Entry]\n", "Type=Application\n", "Name=Calorith\n", "Exec=calorith\n",
                             "Icon=calorith\n", "StartupWMClass=Calorith\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    }
    const std::string metadata = readFile(prefix.file("share/metainfo/org.calorith.calorith.metainfo.xml"));
    EXPECT_NE(metadata.find("<release version=\"" CALORITH_VERSION "\""), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("<launchable type=\"desktop-id\">calorith.desktop</launchable>"), std::string::npos);
    const std::string manual =
        commandOutput("gzip -dc '" + prefix.file("share/man/man6/calorith.6.gz") + "' | head -n 1");
    EXPECT_EQ(manual.rfind(".TH CALORITH 6 ", 0), 0u) << manual;
    EXPECT_NE(manual.find("\"calorith " CALORITH_VERSION "\""), std::string::npos) << manual;

    if (std::system("command -v convert >/dev/null 2>&1") == 0) {
        EXPECT_EQ(decodedIcon(prefix.file("share/icons/hicolor/48x48/apps/calorith.png"), prefix),
                  windowIcon::argbPixels())
            << "the icon file holds the window's icon";
    }

    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {}, program);
    ASSERT_TRUE(run.waitForFrames());
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.exitCode, 0);
}

// A build folder of its own, configured from these sources as the run
// command does, with only the program built in it.
TEST(Install, AfterBuildingOnlyTheProgramIsWholeAndBeforeAnyBuildCopiesNothing) {
    // The two installs have separate prefixes, so files from the second can't hide what the first
    // one left behind.
    TemporaryDirectory build, early, prefix;
    const std::string configured =
        commandOutput("'" CALORITH_CMAKE "' -S '" CALORITH_SOURCE_DIR "' -B '" + build.path() +
                      "' -DCALORITH_TESTS=OFF -DCALORITH_BENCH=OFF 2>&1; echo \"exit $?\"");
    ASSERT_TRUE(endsWith(configured, "exit 0\n")) << configured;

    const std::string refused = install(build.path(), early.path());
    EXPECT_FALSE(endsWith(refused, "exit 0\n")) << refused;
    // The message is checked as well as the status, so an install that fails for some other reason
    // doesn't pass.
    EXPECT_NE(refused.find("is not built: build the program first"), std::string::npos) << refused;
    EXPECT_TRUE(fs::is_empty(early.path())) << "an install that fails copies nothing";

    const std::string built = commandOutput("'" CALORITH_CMAKE "' --build '" + build.path() +
                                            "' -j 2 --target calorith 2>&1; echo \"exit $?\"");
    ASSERT_TRUE(endsWith(built, "exit 0\n")) << built;
    const std::string output = install(build.path(), prefix.path());
    EXPECT_TRUE(endsWith(output, "exit 0\n")) << output;
    EXPECT_EQ(filesUnder(prefix.path()), installedFiles);
}

// After an install, the package (cpack stages an install of its own, with
// DESTDIR, as packagers do) and a staged install, the uninstall removes the
// installed files and leaves the prefix's other files and the staged ones.
TEST(Uninstall, RemovesExactlyWhatTheInstallCopiedEvenAfterThePackageAndAStagedInstall) {
    TemporaryDirectory prefix, staged, scratch;
    const std::string record = scratch.file("install_record.txt");
    const std::string other = "share/applications/other.desktop";
    fs::create_directories(prefix.file("share/applications"));
    std::ofstream(prefix.file(other)) << "[Desktop Entry]\n";

    const std::string installed = install(CALORITH_BINARY_DIR, prefix.path(), record);
    ASSERT_TRUE(endsWith(installed, "exit 0\n")) << installed;
    const std::string stagedInstall =
        commandOutput(recordEnvironment(record) + "DESTDIR='" + staged.path() + "' '" +
                      CALORITH_CMAKE "' --install '" CALORITH_BINARY_DIR "' --prefix /usr 2>&1; echo \"exit $?\"");
    ASSERT_TRUE(endsWith(stagedInstall, "exit 0\n")) << stagedInstall;
    if (std::system("command -v file >/dev/null && command -v dpkg-shlibdeps >/dev/null") == 0) {
        const std::string packaged =
            commandOutput("cd '" CALORITH_BINARY_DIR "' && " + recordEnvironment(record) + "cpack -G DEB -B '" +
                          scratch.file("packages") + "' 2>&1; echo \"exit $?\"");
        ASSERT_TRUE(endsWith(packaged, "exit 0\n")) << packaged;
    }

    const std::string removed = uninstall(CALORITH_BINARY_DIR, record);
    ASSERT_TRUE(endsWith(removed, "exit 0\n")) << removed;
    EXPECT_EQ(filesUnder(prefix.path()), std::vector<std::string>{other});
    std::vector<std::string> stagedFiles;
    for (const std::string& file : installedFiles) stagedFiles.push_back("usr/" + file);
    EXPECT_EQ(filesUnder(staged.path()), stagedFiles);
    EXPECT_FALSE(fs::exists(record)) << "the uninstall empties the record";

    const std::string again = uninstall(CALORITH_BINARY_DIR, record);
    EXPECT_TRUE(endsWith(again, "exit 0\n")) << again;
    EXPECT_NE(again.find("Nothing to uninstall"), std::string::npos) << again;
}

}  // namespace
