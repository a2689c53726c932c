/*
 * Runs the program under test in a child process, drives it through X as a user would, and
 * collects its exit status, log and output. The parent keeps its own connection to the same
 * display, to find the window, send keys and read pixels. Waiting is done by polling up to a
 * deadline, and the child is reaped only once, its status being kept for the result. Keys and
 * captures need the window found first, so a wait for the window or for frames comes before them.
 * A private Xvfb server can be started, frozen or ended to test how the program takes the loss of
 * its display.
 */
#include "tests/support/program_run.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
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

// Only direct children of the root are searched, which is where a top-level window lies while no
// window manager reparents it. A window that exists but is not yet mapped does not count.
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

// Xlib's default handler ends the process on a protocol error. A window can vanish between being
// listed and being queried, so such errors must only make the call fail.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

void redirect(int descriptor, const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        dup2(file, descriptor);
        ::close(file);
    }
}

bool runningAsRoot() { return geteuid() == 0; }

// Follows Xlib's own order: XAUTHORITY first, then .Xauthority in the home directory. Empty when
// neither variable is set.
std::string cookieFile() {
    if (const char* file = std::getenv("XAUTHORITY")) return file;
    if (const char* home = std::getenv("HOME")) return std::string(home) + "/.Xauthority";
    return "";
}

// A copy of the X cookie that the unprivileged user can read; the original
// lies in a directory only root may enter.
std::unique_ptr<TemporaryDirectory> readableCookie() {
    auto directory = std::make_unique<TemporaryDirectory>();
    namespace fs = std::filesystem;
    std::error_code ignored;
    // mkdtemp makes the directory for its owner alone, so it is opened for others to enter and
    // read.
    fs::permissions(directory->path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ignored);
    const std::string original = cookieFile();
    // Without a cookie the directory stays empty, which is no error here: a server may accept
    // clients without one.
    if (!original.empty() && fs::exists(original, ignored)) {
        fs::copy_file(original, directory->file("Xauthority"), ignored);
        fs::permissions(directory->file("Xauthority"),
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                        ignored);
    }
    return directory;
}

// A copy of the program the unprivileged user can run: the build may lie in
// a directory only root may enter (a checkout under /root, say).
std::string runnableCopy(const std::string& program, const TemporaryDirectory& directory) {
    namespace fs = std::filesystem;
    const std::string copy = directory.file(fs::path(program).filename().string());
    std::error_code ignored;
    // A failed copy is not reported here. With no file at the new path, execl fails and the child
    // ends with 127.
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing, ignored);
    fs::permissions(copy,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ignored);
    return copy;
}

void becomeUnprivileged(const TemporaryDirectory& cookies) {
    // This runs after the caller's environment is applied, so it replaces an XAUTHORITY given
    // there.
    setenv("XAUTHORITY", cookies.file("Xauthority").c_str(), 1);
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. Exit code 125 marks a failure here, apart from 126 for chdir and 127 for exec.
    if (setgroups(0, nullptr) != 0 || setgid(unprivilegedId) != 0 || setuid(unprivilegedId) != 0) _exit(125);
}

}  // namespace

void giveToUnprivilegedUser(const std::string& path) {
    // lchown changes a symbolic link itself, not its target. Without root there is no second user
    // to hand to, and the call does nothing.
    if (runningAsRoot() && lchown(path.c_str(), unprivilegedId, unprivilegedId) != 0) {
        throw std::runtime_error("cannot hand " + path + " to the unprivileged user");
    }
}

void writeText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts because buffered bytes may fail only when flushed.
    if (std::fclose(file) != 0 || !whole) throw std::runtime_error("cannot write " + path);
}

std::string screenshotName(int number) {
    // The number is padded to at least three digits: 7 gives screen007.tga. The buffer holds up to
    // five digits with the terminating null.
    char name[16];
    std::snprintf(name, sizeof name, "screen%03d.tga", number);
    return name;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as empty, so the polls can look for a log before the
    // program has created it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char chunk[4096];
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, read);
    pclose(pipe);
    return output;
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "calorith-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    directory = buffer.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // A test may have taken away rights on the directory; without them back, its entries could not
    // be removed.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(directory, ignored);
}

ProgramRun::ProgramRun(const std::string& workingDirectory, const std::map<std::string, std::string>& environment,
                       const std::string& program, Identity identity)
    : directory(workingDirectory) {
    const bool dropPrivileges = identity == Identity::unprivileged && runningAsRoot();
    std::string programToRun = program;
    if (dropPrivileges) {
        cookieDirectory = readableCookie();
        programToRun = runnableCopy(program, *cookieDirectory);
    }
    const std::string outputDirectory =
        (std::filesystem::temp_directory_path() / ("calorith-run-" + std::to_string(getpid()) + "-")).string();
    // Together with the process id, the counter keeps the output files of several runs in one test
    // program apart.
    static int runNumber = 0;
    ++runNumber;
    outputPath = outputDirectory + std::to_string(runNumber) + ".out";
    errorPath = outputDirectory + std::to_string(runNumber) + ".err";
    child = fork();
    if (child == 0) {
        for (const auto& [name, value] : environment) {
            // The value "<unset>" removes a variable, which differs from setting it to an empty
            // string.
            if (value == "<unset>") {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        // The output files are opened before privileges are dropped, so they are created with the
        // tests' own rights.
        redirect(STDOUT_FILENO, outputPath);
        redirect(STDERR_FILENO, errorPath);
        if (dropPrivileges) becomeUnprivileged(*cookieDirectory);
        // Entering the directory after the change of user makes its permissions apply to the
        // unprivileged identity.
        if (chdir(directory.c_str()) != 0) _exit(126);
        // The program starts with the signals' default course, however the
        // tests were started (a shell's background job ignores SIGINT).
        for (int each : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) signal(each, SIG_DFL);
        // A blocked signal stays blocked across exec, so the mask is cleared as well as the
        // handlers.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execl(programToRun.c_str(), programToRun.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    XSetErrorHandler(ignoreXErrors);
    // The tests must connect to the server the program uses. When the run was given no DISPLAY, or
    // had it unset, the tests' own one is taken.
    const auto displayName = environment.find("DISPLAY");
    const bool displayGiven = displayName != environment.end() && displayName->second != "<unset>";
    display = XOpenDisplay(displayGiven ? displayName->second.c_str() : nullptr);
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

// Reaps the child as soon as it has ended and keeps its status. The flag stops later calls from
// waiting again for a process id that is no longer theirs.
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
            // Waits until the server has handled the focus change, so that keys sent next cannot
            // overtake it.
            XSync(display, False);
            return window;
        }
        sleep(0.02);
    }
    return 0;
}

// A frame shows the frame-rate text over the black start of the fire.
bool ProgramRun::waitForFirstFrame(double seconds) {
    // The deadline is set before the wait for the window, so both waits share the same seconds.
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    if (!waitForWindow(seconds)) return false;
    while (running() && Clock::now() < deadline) {
        const WindowImage image = captureWindow();
        for (std::size_t i = 0; i < image.rgb.size(); ++i) {
            // One non-zero colour byte is enough. A failed capture has no bytes and so never
            // counts as a frame.
            if (image.rgb[i] != 0) return true;
        }
        sleep(0.02);
    }
    return false;
}

// A few more frames follow the first before the keys come.
bool ProgramRun::waitForFrames(double seconds) {
    if (!waitForFirstFrame(seconds)) return false;
    sleep(0.2);
    return true;
}

bool ProgramRun::waitForLogged(const std::string& records, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (running() && Clock::now() < deadline) {
        // The log is read only while the program runs; once it has ended the answer is false.
        // waitForLog, in contrast, looks once more after the end.
        if (readFile(directory + "/Error Log.txt").find(records) != std::string::npos) return true;
        sleep(0.02);
    }
    return false;
}

void ProgramRun::fakeKey(unsigned keycode, bool press) {
    if (!display) return;
    // XTest events pass through the server like those of a real keyboard and go to the window with
    // the focus, which waitForWindow has set.
    XTestFakeKeyEvent(display, keycode, press ? True : False, CurrentTime);
    XSync(display, False);
}

void ProgramRun::pressKey(unsigned long keysym) {
    if (display) fakeKey(XKeysymToKeycode(display, keysym), true);
}

void ProgramRun::releaseKey(unsigned long keysym) {
    if (display) fakeKey(XKeysymToKeycode(display, keysym), false);
}

void ProgramRun::tapKey(unsigned long keysym) {
    pressKey(keysym);
    sleep(0.05);
    releaseKey(keysym);
}

void ProgramRun::tapKeyAtOnce(unsigned long keysym) {
    if (!display) return;
    const unsigned keycode = XKeysymToKeycode(display, keysym);
    // Both events go out before the one XSync, with no pause between them, so the program may find
    // press and release waiting together.
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);
}

void ProgramRun::tapKeycode(unsigned keycode) {
    fakeKey(keycode, true);
    sleep(0.05);
    fakeKey(keycode, false);
}

// Sends the message a window manager sends when the close box is clicked. With an empty event mask
// the server delivers it to the client that created the window.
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

WindowImage ProgramRun::captureWindow() {
    WindowImage image;
    if (!display || !window) return image;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return image;
    XImage* shot =
        XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!shot) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    unsigned char* out = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Each channel is masked out and shifted down by its mask's trailing zeros. With a red
            // mask of 0xFF0000, the pixel 0x336699 gives 0x33.
            const unsigned long value = XGetPixel(shot, x, y);
            *out++ = static_cast<unsigned char>((value & shot->red_mask) >> __builtin_ctzl(shot->red_mask));
            *out++ = static_cast<unsigned char>((value & shot->green_mask) >> __builtin_ctzl(shot->green_mask));
            *out++ = static_cast<unsigned char>((value & shot->blue_mask) >> __builtin_ctzl(shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    return image;
}

// Lets a test drop its connection before the server goes, since Xlib ends a process whose
// connection breaks. The null display turns later key calls and captures into no-ops.
void ProgramRun::disconnect() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}

void ProgramRun::sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool ProgramRun::waitFor(const std::function<bool()>& seen, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        // The state is taken before the look, so whatever the program wrote just before it ended
        // is still seen.
        const bool stillRunning = running();
        if (seen()) return true;
        if (!stillRunning) return false;
        sleep(0.01);
    }
    return seen();
}

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // Matches do not overlap, because the search goes on after the whole part found: "aa" occurs
    // twice in "aaaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The rows below the frame-rate text: they change only when the fire
// advances.
std::vector<unsigned char> fireRows(const WindowImage& image) {
    const int firstFireRow = 40;
    // A capture with no rows below the text gives an empty result, which callers take as a
    // failure. At a width of 320, 40 * 320 * 3 = 38400 bytes are skipped.
    if (image.height <= firstFireRow) return {};
    return {image.rgb.begin() + std::ptrdiff_t(firstFireRow) * image.width * 3, image.rgb.end()};
}

}  // namespace

bool ProgramRun::waitForLog(const std::string& text, int times, double seconds) {
    return waitFor([&] { return occurrences(currentLog(), text) >= times; }, seconds);
}

std::string ProgramRun::currentLog() const { return readFile(directory + "/Error Log.txt"); }

std::string ProgramRun::currentOutput() const { return readFile(outputPath); }

std::string ProgramRun::currentErrors() const { return readFile(errorPath); }

bool ProgramRun::waitForTheFireToChange(double seconds) {
    const std::vector<unsigned char> before = fireRows(captureWindow());
    if (before.empty()) return false;
    return waitFor([&] { return fireRows(captureWindow()) != before; }, seconds);
}

bool ProgramRun::waitForTheFireToStandStill(double seconds) {
    return waitFor(
        [&] {
            // Two captures 0.3 seconds apart must be equal. Empty ones would be equal too, so they
            // are ruled out.
            const std::vector<unsigned char> before = fireRows(captureWindow());
            sleep(0.3);
            return !before.empty() && fireRows(captureWindow()) == before;
        },
        seconds);
}

RunResult ProgramRun::finish(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (running() && Clock::now() < deadline) sleep(0.02);
    if (running()) {
        // A program that overruns the deadline is killed, and the result shows it: SIGKILL as the
        // ending signal and -1 as the exit code. The files are read only after the end, when they
        // are complete.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ended = true;
    }
    RunResult result;
    result.exitedNormally = WIFEXITED(status);
    result.exitCode = result.exitedNormally ? WEXITSTATUS(status) : -1;
    result.endingSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.log = readFile(directory + "/Error Log.txt");
    result.standardOutput = readFile(outputPath);
    result.standardError = readFile(errorPath);
    return result;
}

RunResult runUntilEscape(const std::string& workingDirectory, const std::map<std::string, std::string>& environment) {
    ProgramRun run(workingDirectory, environment);
    // If no frame comes, no key is sent, and finish still collects what the run left.
    if (run.waitForFrames()) run.tapKey(XK_Escape);
    return run.finish();
}

RunResult runToEnd(const std::string& workingDirectory, const std::map<std::string, std::string>& environment) {
    ProgramRun run(workingDirectory, environment);
    return run.finish();
}

VirtualDisplay::VirtualDisplay(const std::vector<std::string>& serverArguments) {
    // The write end must survive exec for the server to use it, so it is not marked close-on-exec.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    server = fork();
    if (server == 0) {
        ::close(pipeEnds[0]);
        redirect(STDOUT_FILENO, "/dev/null");
        redirect(STDERR_FILENO, "/dev/null");
        const std::string descriptor = std::to_string(pipeEnds[1]);
        // Clients reach it on Linux's abstract socket alone: a socket file in
        // /tmp/.X11-unix would outlive a killed server, and the folder, made
        // by the first server when missing, would be the tests' user's.
        std::vector<std::string> arguments = {"Xvfb",      "-displayfd", descriptor, "-nolisten", "tcp",
                                              "-nolisten", "unix",       "-screen",  "0",         "1024x768x24"};
        arguments.insert(arguments.end(), serverArguments.begin(), serverArguments.end());
        std::vector<char*> argv;
        // The pointers refer to the strings' own storage, so the arguments must not change after
        // this loop.
        for (std::string& each : arguments) argv.push_back(each.data());
        argv.push_back(nullptr);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    ::close(pipeEnds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char digit = 0;
    while (::read(pipeEnds[0], &digit, 1) == 1 && digit != '\n') number += digit;
    ::close(pipeEnds[0]);
    // If the server cannot start, the pipe closes without a number and the name stays empty. A
    // number of 99 gives ":99".
    if (!number.empty()) displayName = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { stop(); }

void VirtualDisplay::stop() { end(SIGTERM); }

void VirtualDisplay::kill() { end(SIGKILL); }

// Returns once the server has stopped: a signal is taken at the server's next
// turn on a processor, which on busy cores may come later.
void VirtualDisplay::freeze() {
    if (server <= 0 || ::kill(server, SIGSTOP) != 0) return;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!stopped() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void VirtualDisplay::thaw() {
    if (server > 0) ::kill(server, SIGCONT);
}

bool VirtualDisplay::stopped() const {
    if (server <= 0) return false;
    const std::string stat = readFile("/proc/" + std::to_string(server) + "/stat");
    // The stat line reads like "123 (Xvfb) T ...", with T for a stopped process. The name may
    // itself hold a bracket, so the last one marks its end.
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") T") == 0;
}

void VirtualDisplay::end(int signal) {
    // Makes a second call harmless, such as the destructor's after an explicit stop. A frozen
    // server must be thawed before SIGTERM, which stays pending until then and would leave waitpid
    // blocked; SIGKILL works at once.
    if (server <= 0) return;
    ::kill(server, signal);
    int status = 0;
    waitpid(server, &status, 0);
    server = -1;
    // A killed server leaves its lock file; the next server would take it for
    // a live one's only after checking its process.
    if (signal == SIGKILL && !displayName.empty()) std::remove(("/tmp/.X" + displayName.substr(1) + "-lock").c_str());
}

}  // namespace testing_support
