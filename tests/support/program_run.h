// Runs the program as a user would, in a fresh working directory on the
// test's X display, and drives it from outside with real X input.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>

struct _XDisplay;

namespace testing_support {

// An X window id, kept free of Xlib's macros so that tests can include this
// header next to GoogleTest.
using Window = unsigned long;

struct RunResult {
    int exitCode = -1;
    bool exitedNormally = false;
    std::string log;
    std::string standardOutput;
    std::string standardError;
};

std::string readFile(const std::string& path);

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

class ProgramRun {
public:
    // `environment` is added to the test's own environment; a value of
    // "<unset>" removes the variable.
    explicit ProgramRun(const std::string& workingDirectory,
                        const std::map<std::string, std::string>& environment = {},
                        const std::string& program = CALORITH_TESTBUILD);
    ~ProgramRun();

    // Waits for the program's top-level window "Calorith" to be mapped;
    // 0 when it does not appear in time or the program ends first.
    Window waitForWindow(double seconds = 20.0);

    void pressKey(unsigned long keysym);
    void releaseKey(unsigned long keysym);
    void tapKey(unsigned long keysym);
    void clickCloseBox();
    void sleep(double seconds);

    // Waits for the program to end (killing it after the timeout) and
    // collects what it left behind.
    RunResult finish(double seconds = 30.0);

private:
    bool running();

    std::string directory;
    pid_t child = -1;
    int status = 0;
    bool ended = false;
    _XDisplay* display = nullptr;
    Window window = 0;
    std::string outputPath;
    std::string errorPath;
};

// Starts the program, waits for its window, presses Esc and collects the run.
RunResult runUntilEscape(const std::string& workingDirectory,
                         const std::map<std::string, std::string>& environment = {});

// Runs a program that is expected to end by itself (a start-up failure).
RunResult runToEnd(const std::string& workingDirectory, const std::map<std::string, std::string>& environment = {});

}  // namespace testing_support
