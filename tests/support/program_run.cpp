#include "tests/support/program_run.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

bool hasTitle(Display* display, Window candidate, const char* title) {
    char* name = nullptr;
    if (!XFetchName(display, candidate, &name) || !name) return false;
    const bool matches = std::strcmp(name, title) == 0;
    XFree(name);
    return matches;
}

Window findViewableWindow(Display* display, const char* title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            hasTitle(display, children[i], title)) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

void redirect(int descriptor, const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        dup2(file, descriptor);
        ::close(file);
    }
}

}  // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "calorith-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    directory = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(directory, ignored);
}

ProgramRun::ProgramRun(const std::string& workingDirectory, const std::map<std::string, std::string>& environment,
                       const std::string& program)
    : directory(workingDirectory) {
    const std::string outputDirectory =
        (std::filesystem::temp_directory_path() / ("calorith-run-" + std::to_string(getpid()) + "-")).string();
    static int runNumber = 0;
    ++runNumber;
    outputPath = outputDirectory + std::to_string(runNumber) + ".out";
    errorPath = outputDirectory + std::to_string(runNumber) + ".err";
    child = fork();
    if (child == 0) {
        for (const auto& [name, value] : environment) {
            if (value == "<unset>") {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        redirect(STDOUT_FILENO, outputPath);
        redirect(STDERR_FILENO, errorPath);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    XSetErrorHandler(ignoreXErrors);
    display = XOpenDisplay(nullptr);
}

ProgramRun::~ProgramRun() {
    if (!ended && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (display) XCloseDisplay(display);
    std::remove(outputPath.c_str());
    std::remove(errorPath.c_str());
}

bool ProgramRun::running() {
    if (ended) return false;
    if (waitpid(child, &status, WNOHANG) == child) ended = true;
    return !ended;
}

Window ProgramRun::waitForWindow(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (display && running() && Clock::now() < deadline) {
        window = findViewableWindow(display, "Calorith");
        if (window) {
            // The program sets the focus itself once shown; make sure our
            // synthetic keys go to it.
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            return window;
        }
        sleep(0.02);
    }
    return 0;
}

void ProgramRun::pressKey(unsigned long keysym) {
    if (!display) return;
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, CurrentTime);
    XSync(display, False);
}

void ProgramRun::releaseKey(unsigned long keysym) {
    if (!display) return;
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), False, CurrentTime);
    XSync(display, False);
}

void ProgramRun::tapKey(unsigned long keysym) {
    pressKey(keysym);
    sleep(0.05);
    releaseKey(keysym);
}

void ProgramRun::clickCloseBox() {
    if (!display || !window) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void ProgramRun::sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

RunResult ProgramRun::finish(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (running() && Clock::now() < deadline) sleep(0.02);
    if (running()) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ended = true;
    }
    RunResult result;
    result.exitedNormally = WIFEXITED(status);
    result.exitCode = result.exitedNormally ? WEXITSTATUS(status) : -1;
    result.log = readFile(directory + "/Error Log.txt");
    result.standardOutput = readFile(outputPath);
    result.standardError = readFile(errorPath);
    return result;
}

RunResult runUntilEscape(const std::string& workingDirectory, const std::map<std::string, std::string>& environment) {
    ProgramRun run(workingDirectory, environment);
    if (run.waitForWindow()) {
        run.sleep(0.3);
        run.tapKey(XK_Escape);
    }
    return run.finish();
}

RunResult runToEnd(const std::string& workingDirectory, const std::map<std::string, std::string>& environment) {
    ProgramRun run(workingDirectory, environment);
    return run.finish();
}

}  // namespace testing_support
