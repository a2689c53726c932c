// The whole program in hostile surroundings: a disk that is full or nearly
// so, a link or a directory at the log's name, a working directory it
// cannot write, no usable font, a log deleted under it, screenshot names
// already taken in every way, an X server that goes away, its window
// destroyed by another client, signals, a driver too old for the combiner
// emulation and the focus moving away while a key is held.
#include "tests/support/gtest_xlib.h"

#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"
#include "tests/support/small_disk.h"

#include <X11/keysym.h>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::uintmax_t screenshotSize = 18 + 320 * 240 * 4;

const fs::perms readAndEnterOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// Where the program runs: a folder of the test's own, or a small disk.
class Place {
public:
    explicit Place(const char* diskSize) {
        if (diskSize) disk = std::make_unique<SmallDisk>(diskSize);
    }
    bool usable() const { return !disk || disk->mounted(); }
    std::string whyNot() const { return disk ? disk->whyNot() : ""; }
    const std::string& path() const { return disk ? disk->path() : folder.path(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }
    void fill() const {
        if (disk) disk->fill();
    }
    bool makeReadOnly() const { return disk && disk->makeReadOnly(); }

private:
    TemporaryDirectory folder;
    std::unique_ptr<SmallDisk> disk;
};

const std::string glErrorLines = "<!> OpenGL Error:\n<!> \tGL_INVALID_ENUM\n<!> \tGLenum Argument out of range.\n";

// Fonts of a configuration of the test's own: Liberation Mono Bold, the
// face the program asks for, and the regular face, both listed in the cache
// while sound; then the bold file is spoilt, as a font file FreeType cannot
// read.
const char* const liberationMono = "/usr/share/fonts/truetype/liberation/LiberationMono-";

void writeFontConfiguration(const Place& place, bool withFonts) {
    std::string configuration = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    if (withFonts) {
        fs::create_directory(place.file("fonts"));
        fs::copy_file(std::string(liberationMono) + "Bold.ttf", place.file("fonts/LiberationMono-Bold.ttf"));
        fs::copy_file(std::string(liberationMono) + "Regular.ttf", place.file("fonts/LiberationMono-Regular.ttf"));
        configuration +=
            "<dir>" + place.file("fonts") + "</dir>\n<cachedir>" + place.file("fontcache") + "</cachedir>\n";
    }
    configuration += "</fontconfig>\n";
    writeText(place.file("fonts.conf"), configuration);
}

void noFontAtAll(const Place& place) { writeFontConfiguration(place, false); }

void theAskedFaceCannotBeRead(const Place& place) {
    writeFontConfiguration(place, true);
    const std::string build =
        "FONTCONFIG_FILE='" + place.file("fonts.conf") + "' fc-cache '" + place.file("fonts") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(build.c_str()), 0) << "fc-cache could not build the cache";
    // Written in place, so that the folder (and the cache's view of it) stays.
    std::FILE* bold = std::fopen(place.file("fonts/LiberationMono-Bold.ttf").c_str(), "r+b");
    ASSERT_NE(bold, nullptr);
    std::fputs("not a font any more", bold);
    std::fclose(bold);
}

void plantALinkToAFile(const Place& place) {
    writeText(place.file("victim.txt"), "victim");
    fs::create_symlink("victim.txt", place.file("Error Log.txt"));
}

void plantAHardLinkToAFile(const Place& place) {
    writeText(place.file("victim.txt"), "victim");
    fs::create_hard_link(place.file("victim.txt"), place.file("Error Log.txt"));
}

void plantALinkToNowhere(const Place& place) { fs::create_symlink("ghost.txt", place.file("Error Log.txt")); }

void putADirectoryAtTheLog(const Place& place) { fs::create_directory(place.file("Error Log.txt")); }

void makeTheFolderReadOnly(const Place& place) { fs::permissions(place.path(), readAndEnterOnly); }

void fillTheDisk(const Place& place) { place.fill(); }

const std::string earlierLog = "<-> Exiting...\n";

void giveTheFolderAway(const Place& place) { giveToUnprivilegedUser(place.path()); }

// The log of an earlier run, left read-only; the folder is the run's own.
void makeTheLogReadOnly(const Place& place) {
    giveToUnprivilegedUser(place.path());
    writeText(place.file("Error Log.txt"), earlierLog);
    giveToUnprivilegedUser(place.file("Error Log.txt"));
    fs::permissions(place.file("Error Log.txt"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void mountTheFolderReadOnly(const Place& place) {
    writeText(place.file("Error Log.txt"), earlierLog);
    ASSERT_TRUE(place.makeReadOnly()) << "the read-only bind mount was refused";
}

std::string logUnwritable(const std::string& why) {
    return "calorith: the log \"Error Log.txt\" cannot be written: " + why + "\n";
}

std::size_t yellowTextPixels(const WindowImage& image) {
    std::size_t count = 0;
    for (int y = 0; y < 34 && y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.pixel(x, y);
            if (p[0] == 255 && p[1] == 255 && p[2] == 0) ++count;
        }
    }
    return count;
}

struct Surrounding {
    const char* name;
    const char* diskSize;  // a small disk of this size, or a plain folder
    void (*prepare)(const Place&);
    std::map<std::string, std::string> environment;
    Identity identity;
    int screenshots;  // F1 presses
    std::string log;  // the whole log left behind; "-" when there is no log file
    std::string standardOutput;
    std::string standardError;         // exactly
    std::vector<std::string> entries;  // everything left in the folder, sorted
    bool textDrawn;
    std::string keptFile = "";  // a file that must still hold exactly "victim"
    // Started through limited_launch with these settings (closed standard
    // descriptors, resource limits).
    std::map<std::string, std::string> launchedWith = {};
};

// The environment and the program a run is started with.
std::map<std::string, std::string> launchEnvironment(std::map<std::string, std::string> environment,
                                                     const std::map<std::string, std::string>& launchedWith) {
    if (launchedWith.empty()) return environment;
    environment.insert(launchedWith.begin(), launchedWith.end());
    environment["CALORITH_LAUNCH_PROGRAM"] = CALORITH_TESTBUILD;
    return environment;
}

std::string launchProgram(const std::map<std::string, std::string>& launchedWith) {
    return launchedWith.empty() ? CALORITH_TESTBUILD : CALORITH_LIMITED_LAUNCH;
}

void PrintTo(const Surrounding& s, std::ostream* out) { *out << s.name; }

const std::string noLog = "-";
const std::string oneFailedWrite =
    "<-> Saving screen000.tga\n<!> Unable to write screenshot file screen000.tga: the disk is full\n";

// glGetError answers GL_INVALID_ENUM once, which the log says as glErrorLines.
const std::map<std::string, std::string> oneGlError = {{"CALORITH_GL_ERRORS", "0x500"}};
const std::string errorAndScreenshotLog =
    startupRecords + glErrorLines + screenshotRecords("screen000.tga") + shutdownRecords;

const Surrounding surroundings[] = {
    // A nearly full disk: the log fits, a screenshot does not; nothing of it
    // is left, not even under a temporary name, and the next F1 tries the
    // same name again.
    {"NearlyFullDiskKeepsNoPartOfAScreenshot",
     "200k",
     nullptr,
     {},
     Identity::invoker,
     2,
     startupRecords + oneFailedWrite + oneFailedWrite + shutdownRecords,
     errorLines(oneFailedWrite + oneFailedWrite),
     "",
     {"Error Log.txt"},
     true},
    // A disk full from the start: the log stays empty, no record torn, and
    // every error record still reaches standard output.
    {"FullDiskFromTheStartLosesNoErrorRecord",
     "200k",
     fillTheDisk,
     oneGlError,
     Identity::invoker,
     1,
     "",
     glErrorLines + errorLines(oneFailedWrite),
     logUnwritable("the disk is full"),
     {"Error Log.txt", "filler"},
     true},
    // A link at the log's name is never written through: the log is one
    // that cannot be opened.
    {"LinkAtTheLogIsNotFollowed",
     nullptr,
     plantALinkToAFile,
     oneGlError,
     Identity::invoker,
     1,
     noLog,
     glErrorLines,
     logUnwritable("a link is at its name"),
     {"Error Log.txt", "screen000.tga", "victim.txt"},
     true,
     "victim.txt"},
    // A hard link there is the victim's own name: neither emptied nor written.
    {"HardLinkAtTheLogIsNotWritten",
     nullptr,
     plantAHardLinkToAFile,
     oneGlError,
     Identity::invoker,
     1,
     "victim",
     glErrorLines,
     logUnwritable("access denied"),
     {"Error Log.txt", "screen000.tga", "victim.txt"},
     true,
     "victim.txt"},
    {"DanglingLinkAtTheLogMakesNoFile",
     nullptr,
     plantALinkToNowhere,
     oneGlError,
     Identity::invoker,
     1,
     noLog,
     glErrorLines,
     logUnwritable("a link is at its name"),
     {"Error Log.txt", "screen000.tga"},
     true},
    {"DirectoryAtTheLog",
     nullptr,
     putADirectoryAtTheLog,
     oneGlError,
     Identity::invoker,
     1,
     noLog,
     glErrorLines,
     logUnwritable("access denied"),
     {"Error Log.txt", "screen000.tga"},
     true},
    // A folder the program may not write: nothing is left, and the error
    // records are still echoed.
    {"ReadOnlyFolderGetsNothing",
     nullptr,
     makeTheFolderReadOnly,
     oneGlError,
     Identity::unprivileged,
     1,
     noLog,
     glErrorLines + "<!> Unable to create screenshot file screen000.tga: access denied\n",
     logUnwritable("access denied"),
     {},
     true},
    // A log the program may not write, from mode 444, a read-only mount or
    // a file-mode mask that leaves its owner no write: said once, with the
    // cause, and the earlier log is left as it was.
    {"ReadOnlyLogIsSaidAndKept",
     nullptr,
     makeTheLogReadOnly,
     oneGlError,
     Identity::unprivileged,
     1,
     earlierLog,
     glErrorLines,
     logUnwritable("access denied"),
     {"Error Log.txt", "screen000.tga"},
     true},
    {"ReadOnlyMountIsSaidAndKept",
     "200k",
     mountTheFolderReadOnly,
     oneGlError,
     Identity::invoker,
     1,
     earlierLog,
     glErrorLines + "<!> Unable to create screenshot file screen000.tga: the disk is write-protected\n",
     logUnwritable("the file system is read-only"),
     {"Error Log.txt"},
     true},
    {"MaskWithoutWriteForTheOwnerIsSaid",
     nullptr,
     giveTheFolderAway,
     oneGlError,
     Identity::unprivileged,
     1,
     "",
     glErrorLines,
     logUnwritable("access denied"),
     {"Error Log.txt", "screen000.tga"},
     true,
     "",
     {{"CALORITH_LAUNCH_UMASK", "0277"}}},
    // Fonts: none at all is said on standard error; a face FreeType cannot
    // read gives way to another monospace face.
    {"NoFontAtAll",
     nullptr,
     noFontAtAll,
     {},
     Identity::invoker,
     0,
     startupRecords + shutdownRecords,
     "",
     "calorith: no usable font: fontconfig offers no monospace face FreeType can open, so no text is drawn\n",
     {"Error Log.txt", "fonts.conf"},
     false},
    {"UnreadableFontFallsBackToAnotherMonospaceFace",
     nullptr,
     theAskedFaceCannotBeRead,
     {},
     Identity::invoker,
     0,
     startupRecords + shutdownRecords,
     "",
     "",
     {"Error Log.txt", "fontcache", "fonts", "fonts.conf"},
     true},
    // Standard descriptors closed at the start: what the program opens later
    // (the X connection first) never takes their numbers, so neither an
    // echoed error record nor the word about the font reaches the server.
    {"StandardOutputClosed",
     nullptr,
     nullptr,
     oneGlError,
     Identity::invoker,
     1,
     errorAndScreenshotLog,
     "",
     "",
     {"Error Log.txt", "screen000.tga"},
     true,
     "",
     {{"CALORITH_LAUNCH_CLOSE", "1"}}},
    {"StandardErrorClosedAndNoFont",
     nullptr,
     noFontAtAll,
     {},
     Identity::invoker,
     0,
     startupRecords + shutdownRecords,
     "",
     "",
     {"Error Log.txt", "fonts.conf"},
     false,
     "",
     {{"CALORITH_LAUNCH_CLOSE", "2"}}},
    {"AllStandardStreamsClosed",
     nullptr,
     noFontAtAll,
     oneGlError,
     Identity::invoker,
     1,
     errorAndScreenshotLog,
     "",
     "",
     {"Error Log.txt", "fonts.conf", "screen000.tga"},
     false,
     "",
     {{"CALORITH_LAUNCH_CLOSE", "0,1,2"}}},
    // A file-size limit below one screenshot: the write fails as on a full
    // disk, no part is left, and the run goes on.
    {"FileSizeLimitBelowAScreenshot",
     nullptr,
     nullptr,
     {},
     Identity::invoker,
     2,
     startupRecords + oneFailedWrite + oneFailedWrite + shutdownRecords,
     errorLines(oneFailedWrite + oneFailedWrite),
     "",
     {"Error Log.txt"},
     true,
     "",
     {{"CALORITH_LAUNCH_FILE_SIZE", "100000"}}},
};

std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The F1 presses the program has acted on, whatever the surroundings let
// through: a screenshot saved, logged or not, or an error about one on the
// output.
int screenshotsHandled(ProgramRun& run, const Place& place) {
    int files = 0;
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator(place.path(), unreadable)) {
        if (entry.path().extension() == ".tga") ++files;
    }
    const int saved = std::max(occurrences(run.currentLog(), "<-> Saved Screenshot: "), files);
    return saved + occurrences(run.currentOutput(), " screenshot");
}

class Surroundings : public testing::TestWithParam<Surrounding> {};

TEST_P(Surroundings, LeaveWhatTheyShouldOnDiskInTheLogAndOnTheOutputs) {
    const Surrounding& surrounding = GetParam();
    Place place(surrounding.diskSize);
    if (!place.usable()) GTEST_SKIP() << place.whyNot();
    if (surrounding.prepare) surrounding.prepare(place);
    if (testing::Test::HasFatalFailure()) return;
    std::map<std::string, std::string> environment =
        launchEnvironment(surrounding.environment, surrounding.launchedWith);
    if (fs::exists(place.file("fonts.conf"))) environment["FONTCONFIG_FILE"] = place.file("fonts.conf");

    ProgramRun run(place.path(), environment, launchProgram(surrounding.launchedWith), surrounding.identity);
    ASSERT_TRUE(run.waitForFrames());
    run.sleep(0.2);
    const std::size_t textPixels = yellowTextPixels(run.captureWindow());
    EXPECT_TRUE(run.waitForTheFireToChange()) << "the frames stand still";
    for (int press = 1; press <= surrounding.screenshots; ++press) {
        run.tapKey(XK_F1);
        EXPECT_TRUE(run.waitFor([&] { return screenshotsHandled(run, place) >= press; })) << "F1 press " << press;
    }
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();

    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.exitCode, 0);
    if (surrounding.log == noLog) {
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(place.file("Error Log.txt"))));
    } else {
        EXPECT_EQ(result.log, surrounding.log);
    }
    EXPECT_EQ(result.standardOutput, surrounding.standardOutput);
    EXPECT_EQ(result.standardError, surrounding.standardError);
    std::error_code readOnlyMount;
    fs::permissions(place.path(), fs::perms::owner_all, fs::perm_options::add, readOnlyMount);
    EXPECT_EQ(entriesOf(place.path()), surrounding.entries);
    if (fs::exists(place.file("screen000.tga"))) {
        EXPECT_EQ(fs::file_size(place.file("screen000.tga")), screenshotSize);
    }
    if (!surrounding.keptFile.empty()) {
        EXPECT_EQ(readFile(place.file(surrounding.keptFile)), "victim");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(place.file("ghost.txt"))));
    if (surrounding.textDrawn) {
        EXPECT_GT(textPixels, 50u) << "the frame-rate text is not drawn";
    } else {
        EXPECT_EQ(textPixels, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Surroundings, testing::ValuesIn(surroundings),
                         [](const testing::TestParamInfo<Surrounding>& info) { return std::string(info.param.name); });

// Servers and limits the program cannot start in, each on a server of the
// test's own: the log gives the program's reason, standard error the cause.
struct StartUpSurrounding {
    const char* name;
    std::vector<std::string> serverArguments;
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> launchedWith;
    std::string log;
    std::string standardOutput;
    std::string standardError;
};

void PrintTo(const StartUpSurrounding& s, std::ostream* out) { *out << s.name; }

const std::string noPixelFormat = deviceContextCreated + releaseWithoutContext +
                                  "<!> Can't Find a Suitable PixelFormat.\n<!> Demo Initiation failed\n";

const StartUpSurrounding startUpSurroundings[] = {
    {"ServerWithoutGLX",
     {"-extension", "GLX"},
     {},
     {},
     noPixelFormat,
     errorLines(noPixelFormat),
     "calorith: the X server has no GLX extension, so OpenGL cannot draw in its windows\n"},
    {"GLXWithoutATrueColourVisual",
     {},
     {{"CALORITH_FAIL", "glXGetFBConfigs.noTrueColour"}},
     {},
     noPixelFormat,
     errorLines(noPixelFormat),
     "calorith: the X server's GLX offers no pixel format for a window: no true-colour visual with RGBA "
     "rendering\n"},
};

class AtStartUp : public testing::TestWithParam<StartUpSurrounding> {};

TEST_P(AtStartUp, TheCauseIsSaidOnStandardError) {
    const StartUpSurrounding& surrounding = GetParam();
    VirtualDisplay display(surrounding.serverArguments);
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    TemporaryDirectory directory;
    std::map<std::string, std::string> environment =
        launchEnvironment(surrounding.environment, surrounding.launchedWith);
    environment["DISPLAY"] = display.name();
    ProgramRun run(directory.path(), environment, launchProgram(surrounding.launchedWith));
    const RunResult result = run.finish();
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.log, surrounding.log);
    EXPECT_EQ(result.standardOutput, surrounding.standardOutput);
    EXPECT_EQ(result.standardError, surrounding.standardError);
}

INSTANTIATE_TEST_SUITE_P(Surroundings, AtStartUp, testing::ValuesIn(startUpSurroundings),
                         [](const testing::TestParamInfo<StartUpSurrounding>& info) { return info.param.name; });

// What fontconfig is given to read in a run with few descriptors: no
// configuration, so that it falls back on the system's font folders, or a
// configuration on a pipe nobody writes yet (a slow file system), which it
// holds open while it waits. Either takes a descriptor for a while, which the
// start-up would lack if fontconfig were set up beside it; the start-up is
// slowed by a second in RegisterClassA, so that such a set-up would have its
// descriptor first.
enum class FontSetUp { noConfiguration, slowConfiguration };

// A run launched with only `descriptors` file descriptors to spare.
RunResult runWithDescriptors(int descriptors, FontSetUp setUp = FontSetUp::noConfiguration) {
    VirtualDisplay display;
    if (display.name().empty()) ADD_FAILURE() << "Xvfb could not be started";
    TemporaryDirectory directory;
    const std::string configuration = directory.file("fonts.conf");
    int writingEnd = -1;
    if (setUp == FontSetUp::slowConfiguration) {
        if (mkfifo(configuration.c_str(), 0600) != 0) ADD_FAILURE() << "no pipe at " << configuration;
        // Read and write, so that opening it waits for no one.
        writingEnd = open(configuration.c_str(), O_RDWR | O_CLOEXEC);
    }
    const std::map<std::string, std::string> environment =
        launchEnvironment({{"DISPLAY", display.name()},
                           {"FONTCONFIG_FILE", configuration},
                           {"CALORITH_STALL", setUp == FontSetUp::slowConfiguration ? "RegisterClassA=1" : "<unset>"},
                           {"ASAN_OPTIONS", "alloc_dealloc_mismatch=0:detect_leaks=0"}},
                          {{"CALORITH_LAUNCH_DESCRIPTORS", std::to_string(descriptors)}});
    ProgramRun run(directory.path(), environment, CALORITH_LIMITED_LAUNCH);
    if (writingEnd >= 0) {
        // The configuration arrives only once the start-up has failed.
        run.waitFor([&] { return run.currentOutput().find("<!> Demo Initiation failed\n") != std::string::npos; });
        const std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n</fontconfig>\n";
        if (write(writingEnd, text.data(), text.size()) < 0) ADD_FAILURE() << "the pipe took no configuration";
        close(writingEnd);
    }
    return run.finish();
}

struct FontSurrounding {
    const char* name;
    FontSetUp setUp;
};

void PrintTo(const FontSurrounding& row, std::ostream* out) { *out << row.name; }

const FontSurrounding fontSurroundings[] = {
    {"NoFontConfiguration", FontSetUp::noConfiguration},
    {"ASlowFontConfiguration", FontSetUp::slowConfiguration},
};

// Four descriptors: standard input, output and error, and the X
// connection's; nothing is left for the GL driver, nor for the log, whose
// error records still reach standard output. Whatever fontconfig is given,
// the first record and the connection get their descriptor, every time.
// (The leak check of a sanitizer build, which would need descriptors of its
// own, is left out.)
class NoFileDescriptorLeft : public testing::TestWithParam<FontSurrounding> {};

TEST_P(NoFileDescriptorLeft, IsSaidOnStandardError) {
    const RunResult result = runWithDescriptors(4, GetParam().setUp);
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_NE(result.standardError.find(
                  "calorith: no file descriptor is left (the limit is 4), so the OpenGL driver cannot be loaded\n"),
              std::string::npos)
        << result.standardError;
    EXPECT_EQ(result.log, classRegistered);
    EXPECT_EQ(result.standardOutput, errorLines(noPixelFormat));
}

INSTANTIATE_TEST_SUITE_P(Surroundings, NoFileDescriptorLeft, testing::ValuesIn(fontSurroundings),
                         [](const testing::TestParamInfo<FontSurrounding>& info) { return info.param.name; });

// Four to six descriptors: the log runs out of them somewhere in the
// start-up; standard error says so once, with the cause, whatever else
// fails after it.
class FewFileDescriptors : public testing::TestWithParam<int> {};

TEST_P(FewFileDescriptors, TheLogThatCannotBeWrittenIsSaidOnce) {
    const RunResult result = runWithDescriptors(GetParam());
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(occurrences(result.standardError, logUnwritable("no file descriptor is left (too many open files)")), 1)
        << result.standardError;
}

INSTANTIATE_TEST_SUITE_P(Surroundings, FewFileDescriptors, testing::Values(4, 5, 6),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST(Surroundings, ALogDeletedWhileRunningIsStartedAgainByTheNextRecord) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    ASSERT_TRUE(fs::remove(directory.file("Error Log.txt")));
    // Frames go on without a record: none makes the log again.
    EXPECT_TRUE(run.waitForTheFireToChange());
    EXPECT_TRUE(run.waitForTheFireToChange());
    EXPECT_FALSE(fs::exists(directory.file("Error Log.txt")));
    run.tapKey(XK_F1);
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen000.tga\n"));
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
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen999.tga\n"));
    run.tapKey(XK_F1);
    EXPECT_TRUE(run.waitForLog("<!> No space to save screenshot - 0-999 exist\n"));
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
    EXPECT_TRUE(run.waitForLog("<-> Saved Screenshot: screen004.tga\n"));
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
// program's log ends at a failure it recorded (and echoed), with the exit
// code of a failed start-up, or at its normal end with 0; it never stops
// mid-way.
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
        ASSERT_TRUE(result.exitedNormally)
            << "attempt " << attempt << ", killed after " << 30 + attempt % 31 << " ms:\n"
            << result.log;
        const bool failed = endsWith(result.log, "<!> Demo Initiation failed\n");
        ASSERT_TRUE(failed || endsWith(result.log, "<-> Exiting...\n")) << attempt << ":\n" << result.log;
        ASSERT_EQ(result.exitCode, failed ? startupFailureExitCode : 0) << attempt;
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

// Runs per delay of the destroy test: CALORITH_DESTROY_RUNS, or a few.
int destroyRuns() {
    const char* runs = std::getenv("CALORITH_DESTROY_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 10;
}

// The window destroyed by another client at a moment of a frame that no
// check can foresee: each run lands somewhere else in the frame, so a fault
// of one moment shows as one run in a few dozen. Every run ends by the
// normal shutdown with its whole log, exit code 0 and no X error reported.
class DestroyAfterTheFirstFrame : public testing::TestWithParam<int> {};

TEST_P(DestroyAfterTheFirstFrame, EndsEveryRunByTheNormalShutdown) {
    const int delay = GetParam();
    const int runs = destroyRuns();
    for (int attempt = 0; attempt < runs; ++attempt) {
        TemporaryDirectory directory;
        ProgramRun run(directory.path());
        if (!run.waitForFirstFrame()) {
            const RunResult unseen = run.finish(10.0);
            FAIL() << "attempt " << attempt << ": no frame seen; exit code " << unseen.exitCode << ", log:\n"
                   << unseen.log << "standard error:\n"
                   << unseen.standardError;
        }
        const Window window = run.waitForWindow();
        run.sleep(0.001 * delay);
        destroyFromAnotherClient(run, window);
        const RunResult result = run.finish(10.0);
        const std::string where = "attempt " + std::to_string(attempt) + " of " + std::to_string(runs) + ", " +
                                  std::to_string(delay) + " ms after the first frame:\n" + result.standardError;
        ASSERT_TRUE(result.exitedNormally) << where << "killed after waiting 10 seconds, or by a signal";
        ASSERT_EQ(result.exitCode, 0) << where;
        ASSERT_EQ(withoutFailedSwitches(result.log), startupRecords + shutdownRecords) << where;
        ASSERT_EQ(result.standardOutput, errorLines(result.log)) << where;
        ASSERT_EQ(result.standardError, "") << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Surroundings, DestroyAfterTheFirstFrame, testing::Values(0, 20, 50),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Milliseconds";
                         });

// A GLSL too old for the emulation's programs: the driver offers no
// NV_register_combiners, and the program says so.
TEST(Surroundings, ADriverThatCannotBuildTheCombinerProgramsLacksTheExtension) {
    TemporaryDirectory directory;
    const RunResult result =
        runToEnd(directory.path(), {{"MESA_GL_VERSION_OVERRIDE", "1.5"}, {"MESA_GLSL_VERSION_OVERRIDE", "100"}});
    EXPECT_EQ(result.exitCode, startupFailureExitCode);
    const std::string expected =
        windowRecords + borderClampSupported + "<!> NV_register_combiners unsupported!\n<!> Demo Initiation failed\n";
    EXPECT_EQ(result.log, expected);
    EXPECT_EQ(result.standardOutput, errorLines(expected));
}

// The fire goes on: it keeps changing, not only by the one step that a
// frame unpaused between paused ones may take.
bool fireGoesOn(ProgramRun& run) {
    for (int step = 0; step < 3; ++step) {
        if (!run.waitForTheFireToChange()) return false;
    }
    return true;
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
    ASSERT_TRUE(run.waitForTheFireToStandStill()) << "P held pauses the fire";
    // The server has moved the focus once XSync returns: the release goes to
    // the other window, and U to the program's.
    XSetInputFocus(other, elsewhere, RevertToParent, CurrentTime);
    XSync(other, False);
    run.releaseKey(XK_p);
    XSetInputFocus(other, programWindow, RevertToParent, CurrentTime);
    XSync(other, False);
    run.tapKeyAtOnce(XK_u);
    EXPECT_TRUE(fireGoesOn(run)) << "U resumes the fire";

    XDestroyWindow(other, elsewhere);
    XCloseDisplay(other);
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
}

}  // namespace
