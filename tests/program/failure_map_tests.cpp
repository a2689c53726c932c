// The failure map: every failure path of the system, one row each (a few
// paths have a second row for a variant worth its own run), each provoked
// through the test seams and checked against the whole log it leaves, the
// error lines echoed on standard output and the exit code: 1 when start-up
// failed, 0 for every run that got to its frames.
//
// Most rows run the test build of the program as a user would. The paths
// the program never takes (a fullscreen window; a pbuffer requested before
// its extensions were found) are driven in-process instead: the row's call
// runs in a forked child of this test, in its own working directory, and the
// child's exit code 0 says the call gave the result the path promises.
#include "tests/support/gtest_xlib.h"

#include "framework/gl_window.h"
#include "gl/extensions.h"
#include "gl/pbuffer.h"
#include "log/error_log.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/support/expected_logs.h"
#include "tests/support/logged_errors.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Environment = std::map<std::string, std::string>;

// Every failure path the system has, by area.
struct Area {
    // Together with a path this forms the key "area: path", which the coverage test builds from
    // this list and from the rows, so both must spell it the same way.
    const char* name;
    std::vector<const char*> paths;
};

// The coverage test checks this list three ways: each area's path count against a second table, no
// path twice within an area, and at least one row for each path. A new failure path therefore
// needs an entry here, a higher count in that table and a row. The order of areas and paths does
// not matter, since the checks go through maps and sets.
const std::vector<Area> failurePaths = {
    {"window creation",
     {"class registration", "fullscreen mode change", "CreateWindowExA", "GetDC", "ChoosePixelFormat", "SetPixelFormat",
      "wglCreateContext", "makeCurrent"}},
    {"window destruction", {"context release", "context deletion", "ReleaseDC", "DestroyWindow", "UnregisterClassA"}},
    {"extension checks",
     {"ARB_multitexture", "EXT_blend_minmax", "EXT_blend_subtract", "ARB_texture_border_clamp", "NV_register_combiners",
      "WGL_ARB_extensions_string", "WGL_ARB_pbuffer", "WGL_ARB_pixel_format"}},
    {"DemoInit", {"texture units", "general combiners", "fire texture block", "cooling texture block", "fuel row"}},
    {"pbuffer creation",
     {"extensions required", "current device context", "attribute list", "pixel format", "wglCreatePbufferARB",
      "pbuffer device context", "pbuffer rendering context"}},
    {"pbuffer destruction", {"rendering context", "device context", "wglDestroyPbufferARB"}},
    {"screenshots", {"all names taken", "pixel block", "file creation", "file writing", "file closing", "file naming"}},
    {"GL errors",
     {"GL_INVALID_ENUM", "GL_INVALID_VALUE", "GL_INVALID_OPERATION", "GL_STACK_UNDERFLOW", "GL_STACK_OVERFLOW",
      "GL_OUT_OF_MEMORY", "unknown code"}},
    {"start-up stages", {"context switch"}},
    {"error log", {"unwritable", "link at its name", "record writing"}},
    {"surroundings",
     {"window destroyed by another client", "closing signal", "combiner programs unbuildable", "X server lost"}},
};

// Decides who runs the row and what ends the run. The test body takes inProcess itself; runProgram
// sorts out the rest, and a value it does not ask about ends with Esc. The expected exit code
// depends on it too: untilItEnds expects startupFailureExitCode, the others 0. A new value needs a
// look at runProgram and exitCodeOf.
enum class Drive {
    untilItEnds,  // a start-up failure: the program ends by itself
    escape,       // the window appears, Esc ends the run
    screenshot,   // the window appears, F1, then Esc
    inProcess,    // the row's call, in a forked child
    destroyed,    // the window appears, another client destroys it
    terminated,   // the window appears, SIGTERM
    serverLost,   // on a server of its own, which is killed once frames show
};

// One expected run. An inProcess row is judged by log, prepare, call and standardError; its branch
// of the test reads neither environment, identity, verify nor echoed. The texts held as const
// char* are not copied, so they have to be literals or live as long as the table.
struct Row {
    const char* name = "";
    const char* area = "";
    const char* path = "";
    Drive drive = Drive::untilItEnds;
    Environment environment;
    // Compared as a whole, not searched: an extra, lost or reordered record fails the row. The
    // expected standard output is derived from it as well, unless echoed is set.
    std::string log;  // the whole log the run leaves
    // Runs in the row's fresh directory before the program starts, or before the fork for an
    // inProcess row.
    void (*prepare)(const TemporaryDirectory&) = nullptr;
    // Runs after the log, output and exit code were compared, while the directory still exists.
    // Null means there is nothing more to check.
    void (*verify)(const TemporaryDirectory&, const RunResult&) = nullptr;
    // Must be set for an inProcess row: the child calls it without a null check. What it changes
    // in window, pbuffer or the seams ends with that child, so calls cannot disturb each other.
    bool (*call)() = nullptr;  // inProcess: true when the call's result is the path's
    // Needed where file permissions make the failure: root may write into a read-only directory,
    // so that row has to run unprivileged to be refused.
    Identity identity = Identity::invoker;
    std::string standardError = "";  // checked exactly when not empty
    // A release that fails keeps its object to the end of the process: the
    // sanitizer build's leak check is off for such a run.
    bool keepsAnObjectToTheEnd = false;
    // What standard output holds when the log cannot show it: every error
    // record; otherwise the log's error lines.
    std::string echoed = "";
};

// A row, its fields set by name; each field not set keeps its default.
class RowBuilder {
public:
    // Keeps the pointer, not a copy. The name also becomes the end of the test's name, so it must
    // be unique in the table and made of letters, digits and underscores.
    explicit RowBuilder(const char* name) { row_.name = name; }
    // Both texts must match an entry of failurePaths to the letter; otherwise the coverage test
    // reports the row as provoking a path that is not in the list.
    RowBuilder& provokes(const char* area, const char* path) {
        row_.area = area;
        row_.path = path;
        return *this;
    }
    RowBuilder& drive(Drive drive) {
        row_.drive = drive;
        return *this;
    }
    RowBuilder& environment(Environment environment) {
        row_.environment = std::move(environment);
        return *this;
    }
    RowBuilder& log(std::string log) {
        row_.log = std::move(log);
        return *this;
    }
    RowBuilder& prepare(void (*prepare)(const TemporaryDirectory&)) {
        row_.prepare = prepare;
        return *this;
    }
    RowBuilder& verify(void (*verify)(const TemporaryDirectory&, const RunResult&)) {
        row_.verify = verify;
        return *this;
    }
    RowBuilder& call(bool (*call)()) {
        row_.call = call;
        return *this;
    }
    RowBuilder& identity(Identity identity) {
        row_.identity = identity;
        return *this;
    }
    RowBuilder& standardError(std::string standardError) {
        row_.standardError = std::move(standardError);
        return *this;
    }
    RowBuilder& keepsAnObjectToTheEnd() {
        row_.keepsAnObjectToTheEnd = true;
        return *this;
    }
    RowBuilder& echoed(std::string echoed) {
        row_.echoed = std::move(echoed);
        return *this;
    }
    // Lets a chain of calls stand directly as an element of the table: the chain yields a
    // RowBuilder&, and the vector's initializer list converts it to a Row. It returns a copy
    // because the builder is a temporary, gone once the table is built.
    operator Row() const { return row_; }

private:
    Row row_;
};

// A call's name, or the name with "#N" for its Nth call in the run. The number picks the stage:
// wglMakeCurrent#1 is window creation, #2 is GLInit, #4 falls in a frame. wglCreateContext#2 is
// the pbuffer's context, while at shutdown wglDeleteContext#1 is the pbuffer's and #2 the
// window's, as the pbuffer goes first. An added call earlier in the program shifts these numbers.
Environment failing(const char* calls) { return {{"CALORITH_FAIL", calls}}; }
// Takes one name or several with spaces between them, as in the row that hides two extensions at
// once.
Environment hiding(const char* names) { return {{"CALORITH_HIDE_EXTENSIONS", names}}; }
// Takes "code=value" pairs with commas between them. "0x84E2=3" reports three texture units, one
// fewer than the four DemoInit asks for; "0x854D=2" reports two general combiners where three are
// required.
Environment limits(const char* overrides) { return {{"CALORITH_LIMITS", overrides}}; }
// Takes "size#N", the Nth allocation of that many bytes. "2048#1" is the fire texture block and
// "2048#2" the cooling block, told apart just by their order; "307200#1" is the screenshot's 320 x
// 240 pixels of 4 bytes. A change to a size, or another block of the same size before it, moves
// the failure elsewhere.
Environment allocationFailing(const char* which) { return {{"CALORITH_FAIL_ALLOCATION", which}}; }
Environment glError(const char* code) { return {{"CALORITH_GL_ERRORS", code}}; }

// Closes the log of each start-up that failed, whatever the stage; startupFailure adds it behind
// the stage's own records.
const std::string demoFailed = "<!> Demo Initiation failed\n";
// The log up to the end of DemoInit. The row for a failed switch in GLInit needs this cut, because
// its error falls between this point and "OpenGL Initiation Successful", inside what
// startupRecords holds as one piece.
const std::string startedUp = windowRecords + pbufferCreated + "<-> Demo Initiation Successful\n";

// These helpers nest from the inside out: startupFailure closes the given records with the failure
// line, and afterWindow puts the window's records in front first. So afterWindow("<!> X\n") is
// windowRecords, then "<!> X", then "<!> Demo Initiation failed".
std::string startupFailure(const std::string& records) { return records + demoFailed; }
std::string afterWindow(const std::string& records) { return startupFailure(windowRecords + records); }
// Puts what the frames logged between an undisturbed start and an undisturbed end. With an empty
// argument it is the log of a run without any incident.
std::string wholeRun(const std::string& frameRecords) { return startupRecords + frameRecords + shutdownRecords; }
// Used where the release itself goes wrong: the caller gives the records of the whole release,
// pbuffer errors included, in place of the usual ones. "Exiting..." still follows, which is how a
// row shows that a failed release does not cut the shutdown short.
std::string shutdownWith(const std::string& releaseRecords) {
    return startupRecords + releaseRecords + "<-> Exiting...\n";
}
// Three records, each with its own "<!> " mark, so each of them is also expected on standard
// output. For a code the program does not know, the row expects the first line alone.
std::string glErrorRecords(const char* name, const char* explanation) {
    return std::string("<!> OpenGL Error:\n<!> \t") + name + "\n<!> \t" + explanation + "\n";
}

// The five arguments are whole log lines without their line ends, in the order of release: context
// release, context deletion, device context, window, class. The empty line in front belongs to the
// log as well. A row changes the line of the step it makes fail; the DestroyWindow row changes
// two, since a window that stays also makes unregistering its class fail.
std::string windowReleaseWith(const char* contextRelease, const char* contextDeletion, const char* dcRelease,
                              const char* windowRelease, const char* classRelease) {
    return std::string("\n") + contextRelease + "\n" + contextDeletion + "\n" + dcRelease + "\n" + windowRelease +
           "\n" + classRelease + "\n";
}

// Preparations and extra checks of single rows.

void leaveAnOldLog(const TemporaryDirectory& directory) {
    // The row's expected log does not hold this line, so the comparison shows that a run empties
    // the old log at its start, even one that fails at its first step.
    writeText(directory.file("Error Log.txt"), "<-> from an earlier run\n");
}

void fillEveryScreenshotName(const TemporaryDirectory& directory) {
    // Takes the 1000 names from 0 to 999, so the search for a free one must give up. The content
    // "old" lets the check afterwards see whether a file was overwritten.
    for (int number = 0; number < 1000; ++number) writeText(directory.file(screenshotName(number)), "old");
}

void everyScreenshotIsKept(const TemporaryDirectory& directory, const RunResult&) {
    // The ASSERT leaves the function at the first changed file, so a fault that touches them all
    // is reported once instead of 1000 times.
    for (int number = 0; number < 1000; ++number)
        ASSERT_EQ(readFile(directory.file(screenshotName(number))), "old") << number;
    // The 1000 old screenshots and the log make 1001 entries; one more would be a screenshot under
    // another name or a temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1001);
}

void noScreenshotIsLeft(const TemporaryDirectory& directory, const RunResult&) {
    // Looking at the first name is enough: the directory holds no other screenshots, so the
    // program picks number 000, as the "Saving screen000.tga" record in the same row confirms.
    EXPECT_FALSE(fs::exists(directory.file("screen000.tga")));
}

// Neither the screenshot nor its temporary file is left behind.
void onlyTheLogIsLeft(const TemporaryDirectory& directory, const RunResult&) {
    std::vector<std::string> names;
    // Directory entries come in no fixed order. That does no harm here, since the expected list
    // holds a single name.
    for (const auto& entry : fs::directory_iterator(directory.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Error Log.txt"});
}

// The Nth file write or close of a run: each record of the log is one of
// each, as is emptying the log at start (a close) and the screenshot's
// header and pixels (a write each) after its "Saving" record.
std::string nthAfterStartup(const char* call, int afterSaving) {
    // Each line of startupRecords is one record, hence one write and one close. Counting them here
    // instead of writing a fixed number keeps the rows right when a start-up record is added or
    // removed.
    const long startupLines = std::count(startupRecords.begin(), startupRecords.end(), '\n');
    const long emptying = std::string(call) == "CloseHandle" ? 1 : 0;
    // The 1 stands for the "Saving" record. If start-up had 20 records, WriteFile with afterSaving
    // 2 would give 20 + 1 + 2 = "WriteFile#23", the pixels, and afterSaving 1 would give #22, the
    // header. CloseHandle with 1 would give 1 + 20 + 1 + 1 = "CloseHandle#23", the close of the
    // screenshot file, because emptying the log took one close before the first record.
    return std::string(call) + "#" + std::to_string(emptying + startupLines + 1 + afterSaving);
}

Environment failingAfterStartup(const char* call, int afterSaving) {
    return {{"CALORITH_FAIL", nthAfterStartup(call, afterSaving)}};
}

void plantALinkAtTheLog(const TemporaryDirectory& directory) {
    writeText(directory.file("victim.txt"), "victim");
    // The target is relative, so it is looked up next to the link, wherever the temporary
    // directory lies. It is written first, so the link leads to a real file: a program that
    // followed it would change "victim", and the check would see that.
    fs::create_symlink("victim.txt", directory.file("Error Log.txt"));
}

void theLinkAndItsTargetAreKept(const TemporaryDirectory& directory, const RunResult&) {
    EXPECT_TRUE(fs::is_symlink(directory.file("Error Log.txt")));
    EXPECT_EQ(readFile(directory.file("victim.txt")), "victim");
    // An 18-byte header and 320 x 240 pixels of 4 bytes make 307218 bytes. The full size shows
    // that the run reached its frames and saved a whole screenshot even though its log was
    // refused.
    EXPECT_EQ(fs::file_size(directory.file("screen000.tga")), 18u + 320u * 240u * 4u);
}

// The log without its Nth record.
std::string withoutRecord(const std::string& log, int number) {
    // Records count from 1, and number has to lie within the log. The loop steps over number - 1
    // line ends, which leaves start at the record to drop. For "a\nb\nc\n" and 2, start becomes 2,
    // and the result is "a\n" joined to "c\n". Past the last line find gives npos, and npos + 1 is
    // 0, so the search would begin again at the front.
    std::size_t start = 0;
    for (int line = 1; line < number; ++line) start = log.find('\n', start) + 1;
    return log.substr(0, start) + log.substr(log.find('\n', start) + 1);
}

// The log can be written, nothing else can be created.
void makeDirectoryReadOnlyButTheLog(const TemporaryDirectory& directory) {
    // The log has to exist before the directory loses its write permission, since after that no
    // new file can be made in it. Its own permissions are opened wide because the program runs
    // under the row's unprivileged identity, which need not own the file.
    writeText(directory.file("Error Log.txt"), "");
    fs::permissions(directory.file("Error Log.txt"), fs::perms::all);
    // Without a write bit no entry can be added, so creating the screenshot is denied. The execute
    // bits stay: without them even the existing log could not be opened by its name.
    fs::permissions(directory.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

void putADirectoryWhereTheLogGoes(const TemporaryDirectory& directory) {
    // A directory cannot be opened for writing by any user, root included, so this row needs no
    // special identity, unlike one that relies on permissions.
    fs::create_directory(directory.file("Error Log.txt"));
}

// The run went on without its log: the frame's screenshot was still saved.
void theRunWentOnWithoutALog(const TemporaryDirectory& directory, const RunResult&) {
    EXPECT_TRUE(fs::is_directory(directory.file("Error Log.txt")));
    // Still a directory and still empty: the program neither replaced what stood at the log's name
    // nor put something inside it.
    EXPECT_TRUE(fs::is_empty(directory.file("Error Log.txt")));
    EXPECT_EQ(fs::file_size(directory.file("screen000.tga")), 18u + 320u * 240u * 4u);
}

void saysOnceThatThereIsNoDisplay(const TemporaryDirectory&, const RunResult& run) {
    // This check has to stop the function. For an empty text find gives npos and size() - 1 wraps
    // round to the same value, so the comparison below would hold although nothing was said.
    ASSERT_FALSE(run.standardError.empty());
    // The first line end is also the last character, so there is exactly one line, and it is
    // complete.
    EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << run.standardError;
}

// In-process calls, each in a fresh child process.

const int idYes = 6;
// These are the values a Win32 message box returns for its buttons; setMessageBoxAnswer hands them
// to the code under test as if the user had clicked.
const int idNo = 7;
const int idCancel = 2;

// Works on the program's global window object, which is why its callers run in a forked child. The
// mode is passed through unchecked, so a caller can also try a code outside the known ones.
bool createFullscreen(int fullscreenMode) { return window.create("Calorith", 320, 240, 32, 24, 8, fullscreenMode); }

// A refused fullscreen mode returns before any window exists, with the
// class still registered: unregistering it succeeds.
bool refusedWithTheClassRegistered(int fullscreenMode) {
    // The order of the three parts matters. The creation must fail first, then no window may
    // exist, and then the class is unregistered, which can succeed only if the creation had
    // registered it.
    return !createFullscreen(fullscreenMode) && !window.hWnd && UnregisterClassA("OpenGL", window.hInstance);
}

bool fullscreenFailsAnsweredNo() {
    // The refusal is provoked and the answer set before the creation starts, because the box is
    // asked and answered inside it. With No there is no windowed fallback, and the creation ends.
    seams::failCall("ChangeDisplaySettingsA");
    seams::setMessageBoxAnswer(idNo);
    return refusedWithTheClassRegistered(fullscreenModeOn);
}

// Asked, anything but No means fullscreen; the 320 x 240 mode does not exist
// on the test screen, and anything but Yes then ends the creation.
bool askedAndCancelled() {
    // One answer serves both boxes. Cancel is not No, so the first question leads on to
    // fullscreen; it is not Yes either, so the offer of windowed mode is declined. The row's
    // standard error therefore expects both texts, in that order.
    seams::setMessageBoxAnswer(idCancel);
    return refusedWithTheClassRegistered(askForFullscreen);
}

// A mode code outside 0 to 2 keeps the initial fullscreen setting.
bool otherModeCodeKeepsFullscreen() {
    // With mode 3 the start question is not put, so the row expects the refusal box alone. That
    // the mode change is tried at all shows the initial setting was fullscreen.
    seams::failCall("ChangeDisplaySettingsA");
    seams::setMessageBoxAnswer(idNo);
    return refusedWithTheClassRegistered(3);
}

// Yes to the windowed fallback: a windowed window, the cursor never hidden.
bool fullscreenFailsAnsweredYes() {
    seams::failCall("ChangeDisplaySettingsA");
    seams::setMessageBoxAnswer(idYes);
    // ShowCursor returns its counter after the change. The counter starts at 0, so a cursor that
    // was not hidden gives 1, while one hidden before would give 0. The call itself changes the
    // counter, so it comes last and is made once.
    return createFullscreen(fullscreenModeOn) && !window.fullscreen && ShowCursor(TRUE) == 1;
}

bool createSystemPbuffer() {
    // A list that starts with its ending zero names no attributes, so the request adds nothing of
    // its own and the outcome rests on the extension flags.
    const int none[] = {0};
    return pbuffer.create(64, 32, 32, 24, 8, 0, none, none);
}

// Nothing is stored: the fields keep their zeros.
bool pbufferWithoutItsExtensions() { return !createSystemPbuffer() && pbuffer.width == 0 && !pbuffer.hPbuffer; }

bool pbufferWithoutPixelFormatExtension() {
    // Sets two of the three flags by hand, as no extension check ran in this child. The pixel
    // format flag stays false, so the refusal can come from that one alone; the row before covers
    // the case where none is set.
    WGL_ARB_extensions_string_supported = true;
    WGL_ARB_pbuffer_supported = true;
    return pbufferWithoutItsExtensions();
}

// The seams write a message box to standard error as "title: text" and a line end. The row
// compares all of standard error with this, so an extra box, or a changed word in one, fails it.
const char* const fullscreenRefusedBox =
    "Calorith: The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?\n";
const char* const fullscreenQuestionBox = "Start FullScreen: Would You Like To Run In Fullscreen Mode?\n";
// The order is that of the run: the question whether to use fullscreen comes first, the refusal of
// the mode after it.
const std::string fullscreenAskedThenRefusedBoxes = std::string(fullscreenQuestionBox) + fullscreenRefusedBox;
// Has no "Demo Initiation failed" at its end, because the in-process call creates just the window
// and does not go through the program's start-up.
const std::string fullscreenRefused = classRegistered + "<!> Program Closed, As Fullscreen Mode Not Supported.\n";

// Grouped by area in the order of failurePaths, and read by the parameterised test and both
// coverage tests. Globals in one source file are initialised from top to bottom, so the strings
// above that the rows build on must stay above this table; below it they would still be empty when
// the rows are made.
const std::vector<Row> rows = {
    // Window creation.
    RowBuilder("ClassRegistration")
        .provokes("window creation", "class registration")
        .drive(Drive::untilItEnds)
        .environment(failing("RegisterClassA"))
        .log(startupFailure("<!> Failed to register the window class\n")),
    RowBuilder("ClassRegistrationAfterAnEarlierRun")
        .provokes("window creation", "class registration")
        .drive(Drive::untilItEnds)
        .environment(failing("RegisterClassA"))
        .log(startupFailure("<!> Failed to register the window class\n"))
        .prepare(leaveAnOldLog),
    RowBuilder("FullscreenRefused")
        .provokes("window creation", "fullscreen mode change")
        .drive(Drive::inProcess)
        .log(fullscreenRefused)
        .call(fullscreenFailsAnsweredNo)
        .standardError(fullscreenRefusedBox),
    RowBuilder("FullscreenAskedThenRefused")
        .provokes("window creation", "fullscreen mode change")
        .drive(Drive::inProcess)
        .log(fullscreenRefused)
        .call(askedAndCancelled)
        .standardError(fullscreenAskedThenRefusedBoxes),
    RowBuilder("FullscreenByInitialSettingRefused")
        .provokes("window creation", "fullscreen mode change")
        .drive(Drive::inProcess)
        .log(fullscreenRefused)
        .call(otherModeCodeKeepsFullscreen)
        .standardError(fullscreenRefusedBox),
    RowBuilder("FullscreenFallsBackToWindowed")
        .provokes("window creation", "fullscreen mode change")
        .drive(Drive::inProcess)
        .log(windowRecords)
        .call(fullscreenFailsAnsweredYes)
        .standardError(fullscreenRefusedBox),
    RowBuilder("CreateWindow")
        .provokes("window creation", "CreateWindowExA")
        .drive(Drive::untilItEnds)
        .environment(failing("CreateWindowExA"))
        .log(startupFailure(classRegistered + releaseWithoutContext + "<!> Window Creation Error.\n")),
    RowBuilder("NoDisplayAtAll")
        .provokes("window creation", "CreateWindowExA")
        .drive(Drive::untilItEnds)
        .environment({{"DISPLAY", "<unset>"}})
        .log(startupFailure(classRegistered + releaseWithoutContext + "<!> Window Creation Error.\n"))
        .verify(saysOnceThatThereIsNoDisplay),
    RowBuilder("GetDC")
        .provokes("window creation", "GetDC")
        .drive(Drive::untilItEnds)
        .environment(failing("GetDC"))
        .log(startupFailure(windowCreated + releaseWithoutContext + "<!> Can't Create a GL Device context.\n")),
    RowBuilder("ChoosePixelFormat")
        .provokes("window creation", "ChoosePixelFormat")
        .drive(Drive::untilItEnds)
        .environment(failing("ChoosePixelFormat"))
        .log(startupFailure(deviceContextCreated + releaseWithoutContext + "<!> Can't Find a Suitable PixelFormat.\n")),
    RowBuilder("SetPixelFormat")
        .provokes("window creation", "SetPixelFormat")
        .drive(Drive::untilItEnds)
        .environment(failing("SetPixelFormat"))
        .log(startupFailure(pixelFormatFound + releaseWithoutContext + "<!> Can't set the pixelformat.\n")),
    RowBuilder("CreateContext")
        .provokes("window creation", "wglCreateContext")
        .drive(Drive::untilItEnds)
        .environment(failing("wglCreateContext"))
        .log(startupFailure(pixelFormatSet + releaseWithoutContext + "<!> Can't create a GL rendering context.\n")),
    RowBuilder("MakeCurrent")
        .provokes("window creation", "makeCurrent")
        .drive(Drive::untilItEnds)
        .environment(failing("wglMakeCurrent#1"))
        .log(startupFailure(renderingContextCreated + "<!> Unable to change current context\n" + windowReleaseRecords)),

    // Window destruction at shutdown: logged, and the rest still runs.
    RowBuilder("ContextRelease")
        .provokes("window destruction", "context release")
        .drive(Drive::escape)
        .environment(failing("wglMakeCurrent.release"))
        .log(shutdownWith(windowReleaseWith("<!> Release of DC and RC Failed.", "<-> Rendering Context Released.",
                                            "<-> Device Context Released.", "<-> hWnd released.",
                                            "<-> Class unregistered."))),
    RowBuilder("ContextDeletion")
        .provokes("window destruction", "context deletion")
        .drive(Drive::escape)
        .environment(failing("wglDeleteContext#2"))
        .log(shutdownWith(windowReleaseWith("<-> DC and RC released.", "<!> Release Rendering Context Failed.",
                                            "<-> Device Context Released.", "<-> hWnd released.",
                                            "<-> Class unregistered.")))
        .keepsAnObjectToTheEnd(),
    RowBuilder("DeviceContext")
        .provokes("window destruction", "ReleaseDC")
        .drive(Drive::escape)
        .environment(failing("ReleaseDC"))
        .log(shutdownWith(windowReleaseWith("<-> DC and RC released.", "<-> Rendering Context Released.",
                                            "<!> Release of Device Context Failed.", "<-> hWnd released.",
                                            "<-> Class unregistered."))),
    // A window that stays keeps its class in use.
    RowBuilder("Window")
        .provokes("window destruction", "DestroyWindow")
        .drive(Drive::escape)
        .environment(failing("DestroyWindow"))
        .log(shutdownWith(windowReleaseWith("<-> DC and RC released.", "<-> Rendering Context Released.",
                                            "<-> Device Context Released.", "<!> Could not release hWnd",
                                            "<!> Could Not Unregister Class.")))
        .keepsAnObjectToTheEnd(),
    RowBuilder("Class")
        .provokes("window destruction", "UnregisterClassA")
        .drive(Drive::escape)
        .environment(failing("UnregisterClassA"))
        .log(shutdownWith(windowReleaseWith("<-> DC and RC released.", "<-> Rendering Context Released.",
                                            "<-> Device Context Released.", "<-> hWnd released.",
                                            "<!> Could Not Unregister Class."))),

    // Extension checks, in their fixed order.
    RowBuilder("MultitextureMissing")
        .provokes("extension checks", "ARB_multitexture")
        .drive(Drive::untilItEnds)
        .environment(hiding("GL_ARB_multitexture"))
        .log(afterWindow("<!> ARB_multitexture unsupported!\n")),
    RowBuilder("MinmaxMissing")
        .provokes("extension checks", "EXT_blend_minmax")
        .drive(Drive::untilItEnds)
        .environment(hiding("GL_EXT_blend_minmax"))
        .log(afterWindow(multitextureSupported + "<!> EXT_blend_minmax unsupported!\n")),
    RowBuilder("SubtractMissing")
        .provokes("extension checks", "EXT_blend_subtract")
        .drive(Drive::untilItEnds)
        .environment(hiding("GL_EXT_blend_subtract"))
        .log(afterWindow(minmaxSupported + "<!> EXT_blend_subtract unsupported!\n")),
    RowBuilder("BorderClampMissing")
        .provokes("extension checks", "ARB_texture_border_clamp")
        .drive(Drive::untilItEnds)
        .environment(hiding("GL_ARB_texture_border_clamp"))
        .log(afterWindow(subtractSupported + "<!> ARB_texture_border_clamp unsupported!\n")),
    RowBuilder("CombinersMissing")
        .provokes("extension checks", "NV_register_combiners")
        .drive(Drive::untilItEnds)
        .environment(hiding("GL_NV_register_combiners"))
        .log(afterWindow(borderClampSupported + "<!> NV_register_combiners unsupported!\n")),
    RowBuilder("ExtensionsStringMissing")
        .provokes("extension checks", "WGL_ARB_extensions_string")
        .drive(Drive::untilItEnds)
        .environment(hiding("WGL_ARB_extensions_string"))
        .log(afterWindow(combinersSupported + "<!> WGL_ARB_extensions_string unsupported!\n")),
    RowBuilder("PbufferMissing")
        .provokes("extension checks", "WGL_ARB_pbuffer")
        .drive(Drive::untilItEnds)
        .environment(hiding("WGL_ARB_pbuffer"))
        .log(afterWindow(sixExtensionsSupported + "<!> WGL_ARB_pbuffer unsupported!\n")),
    RowBuilder("PixelFormatMissing")
        .provokes("extension checks", "WGL_ARB_pixel_format")
        .drive(Drive::untilItEnds)
        .environment(hiding("WGL_ARB_pixel_format"))
        .log(afterWindow(pbufferExtensionSupported + "<!> WGL_ARB_pixel_format unsupported!\n")),
    // Only the first missing extension is reported.
    RowBuilder("TwoMissing")
        .provokes("extension checks", "ARB_multitexture")
        .drive(Drive::untilItEnds)
        .environment(hiding("GL_EXT_blend_subtract GL_ARB_multitexture"))
        .log(afterWindow("<!> ARB_multitexture unsupported!\n")),

    // DemoInit's own checks.
    RowBuilder("ThreeTextureUnits")
        .provokes("DemoInit", "texture units")
        .drive(Drive::untilItEnds)
        .environment(limits("0x84E2=3"))
        .log(afterWindow(sixExtensionsSupported + "<!> I require at least 4 texture units\n")),
    RowBuilder("TwoGeneralCombiners")
        .provokes("DemoInit", "general combiners")
        .drive(Drive::untilItEnds)
        .environment(limits("0x854D=2"))
        .log(afterWindow(sixExtensionsSupported + "<!> I require at least 3 general register combiners\n")),
    RowBuilder("BothLimitsShort")
        .provokes("DemoInit", "texture units")
        .drive(Drive::untilItEnds)
        .environment(limits("0x84E2=1,0x854D=1"))
        .log(afterWindow(sixExtensionsSupported + "<!> I require at least 4 texture units\n")),
    // The limits are checked before the WGL string is read.
    RowBuilder("ShortUnitsAndNoPbuffer")
        .provokes("DemoInit", "texture units")
        .drive(Drive::untilItEnds)
        .environment({{"CALORITH_LIMITS", "0x84E2=2"}, {"CALORITH_HIDE_EXTENSIONS", "WGL_ARB_pbuffer"}})
        .log(afterWindow(sixExtensionsSupported + "<!> I require at least 4 texture units\n")),
    RowBuilder("FireTextureBlock")
        .provokes("DemoInit", "fire texture block")
        .drive(Drive::untilItEnds)
        .environment(allocationFailing("2048#1"))
        .log(afterWindow(pbufferCreated + "<!> Unable to create space for initial texture data\n")),
    RowBuilder("CoolingBlock")
        .provokes("DemoInit", "cooling texture block")
        .drive(Drive::untilItEnds)
        .environment(allocationFailing("2048#2"))
        .log(afterWindow(pbufferCreated + "<!> Unable to create space for cooling texture data\n")),
    RowBuilder("Fuel")
        .provokes("DemoInit", "fuel row")
        .drive(Drive::untilItEnds)
        .environment(allocationFailing("64#1"))
        .log(afterWindow(pbufferCreated + "<!> Unable to allocate memory for fuel\n")),

    // Pbuffer creation.
    RowBuilder("PbufferWithoutExtensions")
        .provokes("pbuffer creation", "extensions required")
        .drive(Drive::inProcess)
        .log("<!> Extension required for pbuffer unsupported\n")
        .call(pbufferWithoutItsExtensions),
    RowBuilder("PbufferWithoutPixelFormatExtension")
        .provokes("pbuffer creation", "extensions required")
        .drive(Drive::inProcess)
        .log("<!> Extension required for pbuffer unsupported\n")
        .call(pbufferWithoutPixelFormatExtension),
    RowBuilder("NoCurrentDC")
        .provokes("pbuffer creation", "current device context")
        .drive(Drive::untilItEnds)
        .environment(failing("wglGetCurrentDC"))
        .log(afterWindow(extensionRecords + "<!> Unable to get current Device Context\n")),
    RowBuilder("AttributeListAllocation")
        .provokes("pbuffer creation", "attribute list")
        .drive(Drive::untilItEnds)
        .environment(allocationFailing("44#1"))
        .log(afterWindow(extensionRecords + "<!> Unable to allocate space for iAttribList\n")),
    RowBuilder("ChoiceFails")
        .provokes("pbuffer creation", "pixel format")
        .drive(Drive::untilItEnds)
        .environment(failing("wglChoosePixelFormatARB"))
        .log(afterWindow(extensionRecords + "<!> Unable to find a pixel format for the pbuffer\n")),
    RowBuilder("ChoiceFindsNothing")
        .provokes("pbuffer creation", "pixel format")
        .drive(Drive::untilItEnds)
        .environment(failing("wglChoosePixelFormatARB.noMatch"))
        .log(afterWindow(extensionRecords + "<!> Unable to find a pixel format for the pbuffer\n")),
    RowBuilder("CreateFails")
        .provokes("pbuffer creation", "wglCreatePbufferARB")
        .drive(Drive::untilItEnds)
        .environment(failing("wglCreatePbufferARB"))
        .log(afterWindow(extensionRecords + "<!> Unable to create pbuffer\n")),
    RowBuilder("NoPbufferDC")
        .provokes("pbuffer creation", "pbuffer device context")
        .drive(Drive::untilItEnds)
        .environment(failing("wglGetPbufferDCARB"))
        .log(afterWindow(extensionRecords + "<!> Unable to get pbuffer's device context\n")),
    RowBuilder("NoPbufferContext")
        .provokes("pbuffer creation", "pbuffer rendering context")
        .drive(Drive::untilItEnds)
        .environment(failing("wglCreateContext#2"))
        .log(afterWindow(extensionRecords + "<!> Unable to create pbuffer's rendering context\n")),

    // Pbuffer destruction at shutdown: logged, and the window's release follows.
    RowBuilder("PbufferContextRelease")
        .provokes("pbuffer destruction", "rendering context")
        .drive(Drive::escape)
        .environment(failing("wglDeleteContext#1"))
        .log(shutdownWith("<!> Release of Pbuffer Rendering Context Failed.\n" + windowReleaseRecords))
        .keepsAnObjectToTheEnd(),
    RowBuilder("PbufferDCRelease")
        .provokes("pbuffer destruction", "device context")
        .drive(Drive::escape)
        .environment(failing("wglReleasePbufferDCARB"))
        .log(shutdownWith("<!> Release of Pbuffer Device Context Failed.\n" + windowReleaseRecords)),
    RowBuilder("PbufferItself")
        .provokes("pbuffer destruction", "wglDestroyPbufferARB")
        .drive(Drive::escape)
        .environment(failing("wglDestroyPbufferARB"))
        .log(shutdownWith("<!> Unable to destroy pbuffer\n" + windowReleaseRecords)),

    // Screenshots: the frame loop goes on.
    RowBuilder("AllScreenshotNamesTaken")
        .provokes("screenshots", "all names taken")
        .drive(Drive::screenshot)
        .log(wholeRun("<!> No space to save screenshot - 0-999 exist\n"))
        .prepare(fillEveryScreenshotName)
        .verify(everyScreenshotIsKept),
    RowBuilder("ScreenshotPixelBlock")
        .provokes("screenshots", "pixel block")
        .drive(Drive::screenshot)
        .environment(allocationFailing("307200#1"))
        .log(wholeRun("<-> Saving screen000.tga\n<!> Unable to allocate memory for screen data\n"))
        .verify(noScreenshotIsLeft),
    RowBuilder("ScreenshotFileCreation")
        .provokes("screenshots", "file creation")
        .drive(Drive::screenshot)
        .log(wholeRun("<-> Saving screen000.tga\n<!> Unable to create screenshot file screen000.tga: access denied\n"))
        .prepare(makeDirectoryReadOnlyButTheLog)
        .verify(noScreenshotIsLeft)
        .identity(Identity::unprivileged),
    RowBuilder("ScreenshotFileWriting")
        .provokes("screenshots", "file writing")
        .drive(Drive::screenshot)
        .environment(failingAfterStartup("WriteFile", 2))
        .log(
            wholeRun("<-> Saving screen000.tga\n<!> Unable to write screenshot file screen000.tga: the disk is full\n"))
        .verify(onlyTheLogIsLeft),
    RowBuilder("ScreenshotHeaderWriting")
        .provokes("screenshots", "file writing")
        .drive(Drive::screenshot)
        .environment(failingAfterStartup("WriteFile", 1))
        .log(
            wholeRun("<-> Saving screen000.tga\n<!> Unable to write screenshot file screen000.tga: the disk is full\n"))
        .verify(onlyTheLogIsLeft),
    RowBuilder("ScreenshotFileClosing")
        .provokes("screenshots", "file closing")
        .drive(Drive::screenshot)
        .environment(failingAfterStartup("CloseHandle", 1))
        .log(wholeRun(
            "<-> Saving screen000.tga\n<!> Unable to close screenshot file screen000.tga: the device failed\n"))
        .verify(onlyTheLogIsLeft),
    RowBuilder("ScreenshotFileNaming")
        .provokes("screenshots", "file naming")
        .drive(Drive::screenshot)
        .environment(failing("MoveFileExA"))
        .log(
            wholeRun("<-> Saving screen000.tga\n<!> Unable to name screenshot file screen000.tga: the name is taken\n"))
        .verify(onlyTheLogIsLeft),

    // GL errors: one per frame, reported after the swap.
    RowBuilder("InvalidEnum")
        .provokes("GL errors", "GL_INVALID_ENUM")
        .drive(Drive::escape)
        .environment(glError("0x500"))
        .log(wholeRun(glErrorRecords("GL_INVALID_ENUM", "GLenum Argument out of range."))),
    RowBuilder("InvalidValue")
        .provokes("GL errors", "GL_INVALID_VALUE")
        .drive(Drive::escape)
        .environment(glError("0x501"))
        .log(wholeRun(glErrorRecords("GL_INVALID_VALUE", "Numeric Argument out of range."))),
    RowBuilder("InvalidOperation")
        .provokes("GL errors", "GL_INVALID_OPERATION")
        .drive(Drive::escape)
        .environment(glError("0x502"))
        .log(wholeRun(glErrorRecords("GL_INVALID_OPERATION", "Invalid Operation in current state."))),
    RowBuilder("StackUnderflow")
        .provokes("GL errors", "GL_STACK_UNDERFLOW")
        .drive(Drive::escape)
        .environment(glError("0x504"))
        .log(wholeRun(glErrorRecords("GL_STACK_UNDERFLOW", "Stack Underflow."))),
    RowBuilder("StackOverflow")
        .provokes("GL errors", "GL_STACK_OVERFLOW")
        .drive(Drive::escape)
        .environment(glError("0x503"))
        .log(wholeRun(glErrorRecords("GL_STACK_OVERFLOW", "Stack Overflow."))),
    RowBuilder("OutOfMemory")
        .provokes("GL errors", "GL_OUT_OF_MEMORY")
        .drive(Drive::escape)
        .environment(glError("0x505"))
        .log(wholeRun(glErrorRecords("GL_OUT_OF_MEMORY", "Out of memory."))),
    RowBuilder("UnknownCode")
        .provokes("GL errors", "unknown code")
        .drive(Drive::escape)
        .environment(glError("0x8031"))
        .log(wholeRun("<!> OpenGL Error:\n")),

    // A failed context switch is logged and start-up, or the frame, goes on.
    RowBuilder("ContextSwitchInGLInit")
        .provokes("start-up stages", "context switch")
        .drive(Drive::escape)
        .environment(failing("wglMakeCurrent#2"))
        .log(startedUp + "<!> Unable to change current context\n<-> OpenGL Initiation Successful\n" + shutdownRecords),
    RowBuilder("ContextSwitchInAFrame")
        .provokes("start-up stages", "context switch")
        .drive(Drive::escape)
        .environment(failing("wglMakeCurrent#4"))
        .log(wholeRun("<!> Unable to change current context\n")),

    // A log that cannot be written loses its records, but not their echo on
    // standard output; the run goes on.
    RowBuilder("UnwritableLog")
        .provokes("error log", "unwritable")
        .drive(Drive::screenshot)
        .environment(glError("0x500"))
        .log("")
        .prepare(putADirectoryWhereTheLogGoes)
        .verify(theRunWentOnWithoutALog)
        .echoed(glErrorRecords("GL_INVALID_ENUM", "GLenum Argument out of range.")),
    // Read through the link, the "log" is the untouched file it points to.
    RowBuilder("LinkAtTheLog")
        .provokes("error log", "link at its name")
        .drive(Drive::screenshot)
        .environment(glError("0x500"))
        .log("victim")
        .prepare(plantALinkAtTheLog)
        .verify(theLinkAndItsTargetAreKept)
        .echoed(glErrorRecords("GL_INVALID_ENUM", "GLenum Argument out of range.")),
    // A record the file does not take whole (a full disk) is not there at all.
    RowBuilder("LogRecordWriting")
        .provokes("error log", "record writing")
        .drive(Drive::escape)
        .environment(failing("WriteFile#2"))
        .log(withoutRecord(wholeRun(""), 2)),

    // What other clients, the system and the driver do to the program.
    RowBuilder("WindowDestroyedElsewhere")
        .provokes("surroundings", "window destroyed by another client")
        .drive(Drive::destroyed)
        .log(wholeRun("")),
    RowBuilder("Terminated").provokes("surroundings", "closing signal").drive(Drive::terminated).log(wholeRun("")),
    RowBuilder("GLSLTooOld")
        .provokes("surroundings", "combiner programs unbuildable")
        .drive(Drive::untilItEnds)
        .environment({{"MESA_GL_VERSION_OVERRIDE", "1.5"}, {"MESA_GLSL_VERSION_OVERRIDE", "100"}})
        .log(afterWindow(borderClampSupported + "<!> NV_register_combiners unsupported!\n")),
    RowBuilder("ServerLost")
        .provokes("surroundings", "X server lost")
        .drive(Drive::serverLost)
        .log(startupRecords + shutdownAfterServerLoss)
        .standardError("calorith: the connection to the X server was lost\n")
        .keepsAnObjectToTheEnd(),
};

struct ChildRun {
    // Stays apart from any real exit code, 0 to 255, so a child ended by a signal cannot pass for
    // one that returned a result.
    int exitCode = -1;
    std::string log;
    std::string standardOutput;
    std::string standardError;
};

// Runs the row's call in a child process working in `directory`, as the
// program would: the log opened first, the seams fresh.
ChildRun runInChild(const Row& row, const TemporaryDirectory& directory) {
    // A directory of its own for the captured output, so that these two files do not turn up in
    // the row's working directory.
    TemporaryDirectory outputs;
    // Text still waiting in the buffers would be copied into the child by fork and could then come
    // out twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        // Redirected before chdir, so the paths are resolved from the directory the parent works
        // in. The codes 120 to 122 tell which step of the set-up failed, apart from 0 and 1, which
        // speak for the call.
        if (!std::freopen(outputs.file("out").c_str(), "w", stdout)) _exit(120);
        if (!std::freopen(outputs.file("err").c_str(), "w", stderr)) _exit(121);
        if (chdir(directory.path().c_str()) != 0) _exit(122);
        // Clears what this process set in the seams. It has to come before the call, since the
        // call itself sets the failures and answers it needs, and a later reset would wipe them
        // out.
        seams::resetAll();
        // The name is relative, so this must follow chdir; otherwise the log would land in the
        // test's own working directory and the parent would look for it in vain.
        errorLog.open("Error Log.txt");
        const bool asPromised = row.call();
        // _exit does not flush stdio, so without these two calls the buffered output would be lost
        // and the comparisons would see empty files.
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit, not exit: the exit handlers and static destructors copied from the test program
        // belong to the parent and must not run a second time here.
        _exit(asPromised ? 0 : 1);
    }
    int status = 0;
    // The files are read after this wait, when the child has ended and can no longer write to
    // them.
    waitpid(child, &status, 0);
    ChildRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = readFile(directory.file("Error Log.txt"));
    run.standardOutput = readFile(outputs.file("out"));
    run.standardError = readFile(outputs.file("err"));
    return run;
}

Environment environmentOf(const Row& row) {
    Environment environment = row.environment;
    if (row.keepsAnObjectToTheEnd) {
        const char* options = std::getenv("ASAN_OPTIONS");
        // The test's own options are kept and the leak switch is put behind them, because the
        // sanitizer lets the later setting win. "abort_on_error=1" becomes
        // "abort_on_error=1:detect_leaks=0"; with nothing set the result is ":detect_leaks=0",
        // whose leading separator is skipped.
        environment["ASAN_OPTIONS"] = std::string(options ? options : "") + ":detect_leaks=0";
    }
    return environment;
}

void destroyFromAnotherClient(Window window) {
    // Opens a connection of its own, so to the server the request comes from a client that did not
    // create the window.
    Display* other = XOpenDisplay(nullptr);
    if (!other) return;
    XDestroyWindow(other, window);
    // XDestroyWindow just queues its request. Closing the connection sends it and waits until the
    // server has handled it, so the window is gone when this function returns.
    XCloseDisplay(other);
}

RunResult runOnALostServer(const Row& row, const TemporaryDirectory& directory) {
    // Killing the server would end every client on it, so this run gets a display that no other
    // row uses. It is declared before the run and so outlives it.
    VirtualDisplay display;
    Environment environment = environmentOf(row);
    // Set after the row's own variables were copied, so the private display wins over any other.
    environment["DISPLAY"] = display.name();
    ProgramRun run(directory.path(), environment, CALORITH_TESTBUILD, row.identity);
    // Records the failure without leaving the function: the server is still killed and the run
    // still collected, so its log can help to explain what went wrong.
    if (!run.waitForFrames()) ADD_FAILURE() << "the window did not appear or showed no frame";
    // The test's own connection has to go before the server does. A connection left open in this
    // process would meet an I/O error, and Xlib's default answer to that is to end the process,
    // here the whole test program.
    run.disconnect();
    display.kill();
    RunResult result = run.finish();
    // Frames drawn between the loss and the end of the run may log a failed context switch, and
    // how many do is a matter of timing. Those records are taken out of the log and of its echo
    // alike, so both can still be compared exactly.
    result.log = withoutFailedSwitches(result.log);
    result.standardOutput = echoWithoutFailedSwitches(result.standardOutput);
    return result;
}

RunResult runProgram(const Row& row, const TemporaryDirectory& directory) {
    // A start-up failure needs no window to wait for and no key to end it. The row's identity is
    // not passed on here, so it has no effect on an untilItEnds row.
    if (row.drive == Drive::untilItEnds) return runToEnd(directory.path(), environmentOf(row));
    if (row.drive == Drive::serverLost) return runOnALostServer(row, directory);
    ProgramRun run(directory.path(), environmentOf(row), CALORITH_TESTBUILD, row.identity);
    // Keys and signals wait for the first frames: sent earlier, they could reach the program
    // during start-up, and the log would not be that of a whole run. If no frame comes, the
    // failure is recorded and finish still collects the process and its output.
    if (run.waitForFrames()) {
        // The frame that takes F1 saves the screenshot before it looks at
        // Esc: the Esc right behind it waits for nothing.
        if (row.drive == Drive::screenshot) run.tapKey(XK_F1);
        if (row.drive == Drive::destroyed) {
            // Returns from inside this branch because its result needs the same filtering as a
            // lost server: until the program notices that its window is gone, frames may fail to
            // switch context.
            destroyFromAnotherClient(run.waitForWindow());
            RunResult result = run.finish();
            result.log = withoutFailedSwitches(result.log);
            result.standardOutput = echoWithoutFailedSwitches(result.standardOutput);
            return result;
        }
        if (row.drive == Drive::terminated) {
            // The test still demands a normal exit with code 0 and the full shutdown records, so a
            // program simply killed by the signal fails the row.
            kill(run.pid(), SIGTERM);
        } else {
            run.tapKey(XK_Escape);
        }
    } else {
        ADD_FAILURE() << "the window did not appear or showed no frame";
    }
    return run.finish();
}

class FailureMap : public ::testing::TestWithParam<Row> {};

// A start-up that failed says so in its exit code too.
int exitCodeOf(const Row& row) { return row.drive == Drive::untilItEnds ? startupFailureExitCode : 0; }

TEST_P(FailureMap, LeavesExactlyItsLogAndItsExitCode) {
    // The row's steps have a fixed order: prepare the directory, run, compare, then verify. Each
    // row has a directory of its own, so files left by one cannot reach another.
    const Row& row = GetParam();
    TemporaryDirectory directory;
    if (row.prepare) row.prepare(directory);
    if (row.drive == Drive::inProcess) {
        const ChildRun run = runInChild(row, directory);
        EXPECT_EQ(run.log, row.log);
        // The expected echo comes from the row's log and not from the log the run left, so a
        // record lost in both places is still noticed.
        EXPECT_EQ(run.standardOutput, errorLines(row.log));
        EXPECT_EQ(run.exitCode, 0) << "the call did not give the result of its path";
        if (!row.standardError.empty()) {
            EXPECT_EQ(run.standardError, row.standardError);
        }
        // An in-process row ends here: it has no RunResult, so a verify function set on it would
        // not be called.
        return;
    }
    const RunResult run = runProgram(row, directory);
    EXPECT_EQ(run.log, row.log);
    // Where the log cannot show the errors, deriving the echo from it would expect the wrong text:
    // the row with the unwritable log has an empty log, yet three error lines on standard output.
    // Such a row gives the lines in echoed.
    EXPECT_EQ(run.standardOutput, row.echoed.empty() ? errorLines(row.log) : row.echoed);
    // Asked apart from the exit code, so that an end by a signal is reported as what it is.
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, exitCodeOf(row));
    // An empty field means the row makes no statement about standard error, not that standard
    // error has to be empty.
    if (!row.standardError.empty()) {
        EXPECT_EQ(run.standardError, row.standardError);
    }
    // Comes last and runs even when a comparison above failed, as those are EXPECTs. An ASSERT
    // inside it leaves just the verify function.
    if (row.verify) row.verify(directory, run);
}

// The row's name ends the test's name, as in
// EveryPath/FailureMap.LeavesExactlyItsLogAndItsExitCode/GetDC, so a single row can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(EveryPath, FailureMap, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Counts the paths with at least one row. The list itself holds what each
// area has: a path missing from it would hide itself from the count.
TEST(FailureMapCoverage, EveryPathOfTheSystemHasARow) {
    // Written out a second time on purpose of the check: a path deleted from failurePaths together
    // with its row would otherwise go unnoticed. The counts add up to 57 and must be changed along
    // with the list.
    const std::map<std::string, int> pathsPerArea = {
        {"window creation", 8},  {"window destruction", 5},  {"extension checks", 8}, {"DemoInit", 5},
        {"pbuffer creation", 7}, {"pbuffer destruction", 3}, {"screenshots", 6},      {"GL errors", 7},
        {"start-up stages", 1},  {"error log", 3},           {"surroundings", 4}};
    std::map<std::string, int> listed;
    std::set<std::string> known;
    int pathCount = 0;
    for (const Area& area : failurePaths) {
        // The area is part of the key because a path's name alone need not be unique. The set
        // swallows a duplicate, which then shows below as known being smaller than pathCount.
        for (const char* path : area.paths) known.insert(std::string(area.name) + ": " + path);
        listed[area.name] = int(area.paths.size());
        pathCount += int(area.paths.size());
    }
    EXPECT_EQ(listed, pathsPerArea);
    // Stops the test here, because with a path listed twice the covered count could not reach
    // pathCount, and the last check would fail for a reason that has nothing to do with the rows.
    ASSERT_EQ(int(known.size()), pathCount) << "a path is listed twice";
    std::set<std::string> covered;
    for (const Row& row : rows) {
        const std::string path = std::string(row.area) + ": " + row.path;
        EXPECT_TRUE(known.count(path)) << row.name << " provokes " << path << ", which is not in the list";
        // A row with an unknown path is left out, so covered stays a subset of known and a
        // misspelt path cannot make up for one without a row.
        if (known.count(path)) covered.insert(path);
    }
    for (const std::string& path : known) {
        // Names each path without a row, where the comparison of counts at the end would just give
        // two numbers.
        if (!covered.count(path)) ADD_FAILURE() << "no row provokes " << path;
    }
    std::printf("failure paths covered: %d of %d\n", int(covered.size()), pathCount);
    EXPECT_EQ(int(covered.size()), pathCount);
}

// The error lines the rows' logs hold, without "<!> ".
std::vector<std::string> errorLinesOfTheRows() {
    std::vector<std::string> lines;
    for (const Row& row : rows) {
        std::istringstream log(row.log);
        for (std::string line; std::getline(log, line);) {
            // rfind with position 0 tests whether the line starts with the mark; 4 is the mark's
            // length, so "<!> Window Creation Error." gives "Window Creation Error.". The "<-> "
            // lines are passed over. Lines found in several rows stay in the list more than once,
            // which does not matter to the searches made in it.
            if (line.rfind("<!> ", 0) == 0) lines.push_back(line.substr(4));
        }
    }
    return lines;
}

// The error messages are read from the sources, every one the program can
// log, so a new failure path cannot go without its row; and every error
// line a row expects is one the sources can log.
TEST(FailureMapCoverage, EveryErrorMessageInTheSourcesHasARow) {
    // GLInit never fails: no run can log that it did.
    const std::set<std::string> noRunLogs = {"OpenGL Initiation failed"};
    const ErrorMessageScan scan = scanErrorMessages(CALORITH_SOURCE_DIR);
    // A logError call whose text the scan cannot work out counts as a failure, so that no message
    // escapes the comparison unseen.
    for (const std::string& call : scan.unknown) ADD_FAILURE() << call << ": the sources do not tell what it logs";
    // Finding nothing points to a wrong source folder. Going on would report every error line of
    // the rows as unknown to the sources and bury the real cause.
    ASSERT_FALSE(scan.messages.empty()) << "no logError call found under " << CALORITH_SOURCE_DIR;
    const std::vector<std::string> rowLines = errorLinesOfTheRows();
    // Sets, because the same message can be logged from several places: it is reported for each
    // place when it has no row, but counted once in the totals.
    std::set<std::string> messages, withARow, unreachableFound;
    for (const LoggedError& error : scan.messages) {
        messages.insert(error.message);
        if (noRunLogs.count(error.message)) {
            // Remembered, so that the check after the loop can tell whether the exception is still
            // needed. Once its message leaves the sources, the entry in noRunLogs has to go too.
            unreachableFound.insert(error.message);
            continue;
        }
        const bool logged = std::any_of(rowLines.begin(), rowLines.end(),
                                        [&](const std::string& line) { return messageGives(error.message, line); });
        if (logged) {
            withARow.insert(error.message);
        } else {
            ADD_FAILURE() << error.place << ": no row provokes \"" << error.message << "\"";
        }
    }
    EXPECT_EQ(unreachableFound, noRunLogs) << "a message that no run can log is gone from the sources";
    // The opposite direction: when a message is reworded in the sources, this names the row line
    // that still expects the old words.
    for (const std::string& line : rowLines) {
        const bool fromTheSources =
            std::any_of(scan.messages.begin(), scan.messages.end(),
                        [&](const LoggedError& error) { return messageGives(error.message, line); });
        EXPECT_TRUE(fromTheSources) << "a row expects \"" << line << "\", which no logError call in the sources gives";
    }
    // Distinct messages less the excepted ones: 40 messages with 1 exception would leave 39 that
    // need a row. The subtraction holds because each exception was just checked to be among the
    // messages.
    const int reachable = int(messages.size() - noRunLogs.size());
    std::printf("error messages with a row: %d of %d\n", int(withARow.size()), reachable);
    EXPECT_EQ(int(withARow.size()), reachable);
}

}  // namespace
