// Runs the program as a user would, in a fresh working directory on the
// test's X display, and drives it from outside with real X input.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

namespace testing_support {

// An X window id, kept free of Xlib's macros so that tests can include this
// header next to GoogleTest.
using Window = unsigned long;

struct RunResult {
    int exitCode = -1;
    bool exitedNormally = false;
    // The signal that ended the run (SIGKILL when the wait for it ran out), or 0.
    int endingSignal = 0;
    std::string log;
    std::string standardOutput;
    std::string standardError;
};

std::string readFile(const std::string& path);

bool endsWith(const std::string& text, const std::string& end);

// What a shell command prints on standard output.
std::string commandOutput(const std::string& command);

// Writes `text` (any bytes) into a new or emptied file; throws when it cannot.
void writeText(const std::string& path, const std::string& text);

// The screenshot file name the program gives `number`: "screen%03d.tga".
std::string screenshotName(int number);

// A temporary directory, removed with everything in it at the end.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    const std::string& path() const { return directory; }
    std::string file(const std::string& name) const { return directory + "/" + name; }

private:
    std::string directory;
};

// Who the program runs as. Permission checks do not apply to root, so a
// test about unreadable or unwritable files run by root starts the program
// as the unprivileged user "nobody" (with a copy of the X cookie it can
// read); run by anyone else, the program runs as that user.
enum class Identity { invoker, unprivileged };

const unsigned unprivilegedId = 65534;

// Hands a file or directory to the identity an unprivileged run has, when
// the tests run as root.
void giveToUnprivilegedUser(const std::string& path);

// The client area of a window as 8-bit RGB, top row first.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    bool empty() const { return rgb.empty(); }
    const unsigned char* pixel(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

class ProgramRun {
public:
    // `environment` is added to the test's own environment; a value of
    // "<unset>" removes the variable. With a DISPLAY given, the run is
    // driven on that display.
    explicit ProgramRun(const std::string& workingDirectory, const std::map<std::string, std::string>& environment = {},
                        const std::string& program = CALORITH_TESTBUILD, Identity identity = Identity::invoker);
    ~ProgramRun();

    pid_t pid() const { return child; }

    // Waits for the program's top-level window "Calorith" to be mapped;
    // 0 when it does not appear in time or the program ends first.
    Window waitForWindow(double seconds = 20.0);

    // Waits for the window and then for the frame loop to run: the first
    // frames can be slow, and a key pressed and released within one frame's
    // message drain is never seen. False when no frame shows in time.
    bool waitForFrames(double seconds = 20.0);
    // Only until the first frame shows.
    bool waitForFirstFrame(double seconds = 20.0);

    // Waits for the log to hold `records`; false when the program ends or
    // the time runs out first.
    bool waitForLogged(const std::string& records, double seconds = 20.0);

    void pressKey(unsigned long keysym);
    void releaseKey(unsigned long keysym);
    void tapKey(unsigned long keysym);
    // Press and release sent together, as a tap faster than a frame: both
    // reach the program in one message drain.
    void tapKeyAtOnce(unsigned long keysym);
    // The key by its X key code, whatever the layout makes of it.
    void tapKeycode(unsigned keycode);
    void clickCloseBox();
    void sleep(double seconds);

    // Waits until `seen` holds, looking every 10 ms; false when it still
    // does not after `seconds`, or when the program has ended without it.
    bool waitFor(const std::function<bool()>& seen, double seconds = 20.0);
    // Waits until the log holds `text` at least `times` times.
    bool waitForLog(const std::string& text, int times = 1, double seconds = 20.0);
    // The log, standard output and standard error as they are now.
    std::string currentLog() const;
    std::string currentOutput() const;
    std::string currentErrors() const;

    // The fire below the frame-rate text changes (it advances every 50 ms
    // while not paused), or it stands still over 0.3 s (paused).
    bool waitForTheFireToChange(double seconds = 20.0);
    bool waitForTheFireToStandStill(double seconds = 20.0);

    // What the window shows now; empty when it cannot be read.
    WindowImage captureWindow();

    // Closes this driver's own connection to the display, before the test
    // takes the display away.
    void disconnect();

    // Waits for the program to end (killing it after the timeout) and
    // collects what it left behind.
    RunResult finish(double seconds = 30.0);

private:
    bool running();
    void fakeKey(unsigned keycode, bool press);

    std::string directory;
    pid_t child = -1;
    int status = 0;
    bool ended = false;
    _XDisplay* display = nullptr;
    Window window = 0;
    std::string outputPath;
    std::string errorPath;
    std::unique_ptr<TemporaryDirectory> cookieDirectory;
};

// Starts the program, waits for its window, presses Esc and collects the run.
RunResult runUntilEscape(const std::string& workingDirectory,
                         const std::map<std::string, std::string>& environment = {});

// Runs a program that is expected to end by itself (a start-up failure).
RunResult runToEnd(const std::string& workingDirectory, const std::map<std::string, std::string>& environment = {});

// An X server of the test's own (Xvfb on the first free display number),
// for a test that takes the display away or needs a server of another kind:
// `serverArguments` are added to Xvfb's (a later "-screen" replaces the
// first).
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::vector<std::string>& serverArguments = {});
    ~VirtualDisplay();
    // ":N", or empty when the server could not be started.
    const std::string& name() const { return displayName; }
    // The server's process, or -1 once it has ended.
    pid_t process() const { return server; }
    void stop();
    // Ends the server at once, as a crash would.
    void kill();
    // Stops the server (SIGSTOP), as a debugger or a suspended session does,
    // returning once it has stopped, and lets it go on again.
    void freeze();
    void thaw();
    // Whether the server is stopped now (as freeze leaves it).
    bool stopped() const;

private:
    void end(int signal);

    pid_t server = -1;
    std::string displayName;
};

}  // namespace testing_support
