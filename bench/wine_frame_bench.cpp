// The Windows build's frame and start-up under Wine, from outside: the
// program and the least WGL program (least_wgl.exe, like-for-like, and
// "least_wgl.exe bare"), each a wine process of its own on the same X
// display, run in turns. A preloaded probe cannot see a Windows program's
// swaps, so frames are counted by the X server instead: every swap puts the
// back buffer into the window, one damaged rectangle, which the Damage
// extension reports. The start-up is from the fork to the first damage of
// the program's window; the frame the mean over 2 000 damages after 300, and
// with it the wine process's voluntary context switches per frame.
//   wine_frame_bench [--quick] [--title TITLE] CALORITH.EXE LEAST_WGL.EXE
// (--title: the first program's window title, when it is not Calorith.)
// Wine's environment (WINEPREFIX and the like) is the caller's; tools/bench
// sets one up.
#include "bench/harness.h"
#include "bench/machine.h"

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The Damage extension's calls, as published (libXdamage).
extern "C" {
typedef XID Damage;
Bool XDamageQueryExtension(Display* display, int* eventBase, int* errorBase);
Damage XDamageCreate(Display* display, Drawable drawable, int level);
}

namespace {

const int reportRawRectangles = 0;  // XDamageReportRawRectangles
using Clock = std::chrono::steady_clock;

struct Settings {
    int turns = 9;
    int skipped = 300;
    int timed = 2000;
    const char* program = nullptr;
    const char* leastWgl = nullptr;
};

struct Run {
    const char* name;
    const char* title;
    bool isProgram;
    const char* argument;  // for least_wgl.exe, or null
};

Run runs[] = {
    {"program", "Calorith", true, nullptr},
    {"least WGL, like-for-like (quad, text)", "least_wgl", false, nullptr},
    {"least WGL, bare (clear, swap)", "least_wgl", false, "bare"},
};
const int runCount = int(sizeof runs / sizeof runs[0]);

struct Sample {
    double startupSeconds = 0;
    double frameSeconds = 0;
    double switchesPerFrame = 0;
};

// The voluntary context switches of every thread of a process so far.
double voluntarySwitches(pid_t process) {
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory) return 0;
    double total = 0;
    while (dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atof(line.c_str() + 24);
        }
    }
    closedir(directory);
    return total;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool titled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool matches = std::strcmp(name, title) == 0;
    XFree(name);
    return matches;
}

pid_t start(const Settings& settings, const Run& run, const std::string& directory) {
    const pid_t child = fork();
    if (child != 0) return child;
    if (chdir(directory.c_str()) != 0) _exit(126);
    const char* exe = run.isProgram ? settings.program : settings.leastWgl;
    execlp("wine", "wine", exe, run.argument, static_cast<char*>(nullptr));
    _exit(127);
}

// Damage is asked for on every top-level window as soon as it is made, so
// that no frame is missed; only the titled one's are counted.
bool measure(Display* display, int damageEvent, const Settings& settings, const Run& run, Sample& sample) {
    char pattern[] = "/tmp/wine-frame-XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (!directory) return false;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto started = Clock::now();
    const pid_t child = start(settings, run, directory);
    std::map<Window, int> titles;  // 1 titled, 0 not (yet) known
    int damages = 0;
    Clock::time_point timing;
    double switchesBefore = 0;
    const auto deadline = started + std::chrono::seconds(120);
    while (damages < settings.skipped + settings.timed && Clock::now() < deadline) {
        if (!XPending(display)) {
            usleep(200);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            XDamageCreate(display, event.xcreatewindow.window, reportRawRectangles);
            titles[event.xcreatewindow.window] = 0;
            continue;
        }
        if (event.type != damageEvent) continue;
        int& known = titles[event.xany.window];
        if (!known) known = titled(display, event.xany.window, run.title) ? 1 : 0;
        if (!known) continue;
        if (damages == 0) sample.startupSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        if (damages == settings.skipped) {
            timing = Clock::now();
            switchesBefore = voluntarySwitches(child);
        }
        ++damages;
    }
    const bool complete = damages == settings.skipped + settings.timed;
    if (complete) {
        sample.frameSeconds = std::chrono::duration<double>(Clock::now() - timing).count() / settings.timed;
        sample.switchesPerFrame = (voluntarySwitches(child) - switchesBefore) / settings.timed;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    if (std::system(("rm -rf '" + std::string(directory) + "'").c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", directory);
    return complete;
}

struct Series {
    std::vector<double> program, baseline, ratio;
};

void print(const char* figure, double scale, const char* unit, const Series& series, const Run& against, double goal) {
    const double ratio = bench::median(series.ratio);
    std::printf("%-9s program %9.1f %s   %-38s %9.1f %s   ratio %5.3f [%5.3f-%5.3f]", figure,
                bench::median(series.program) * scale, unit, against.name, bench::median(series.baseline) * scale, unit,
                ratio, bench::lowest(series.ratio), bench::highest(series.ratio));
    if (goal > 0) std::printf("   goal <= %.2f %s", goal, ratio <= goal ? "met" : "MISSED");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            settings.turns = 3;
            settings.timed = 1000;
        } else if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
            runs[0].title = argv[++i];
        } else {
            programs.push_back(argv[i]);
        }
    }
    if (programs.size() != 2) {
        std::fprintf(stderr, "usage: wine_frame_bench [--quick] [--title TITLE] CALORITH.EXE LEAST_WGL.EXE\n");
        return 2;
    }
    settings.program = programs[0];
    settings.leastWgl = programs[1];
    XSetErrorHandler(ignoreErrors);
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "wine_frame_bench: no X display with the Damage extension\n");
        return 1;
    }
    bench::printMachine();
    std::vector<Series> frames(runCount), startups(runCount), switches(runCount);
    for (int turn = 0; turn < settings.turns; ++turn) {
        std::vector<Sample> samples(runCount);
        for (int step = 0; step < runCount; ++step) {
            const int which = (step + turn) % runCount;
            if (!measure(display, eventBase, settings, runs[which], samples[which])) {
                std::fprintf(stderr, "wine_frame_bench: %s showed no %d frames\n", runs[which].name,
                             settings.skipped + settings.timed);
                return 1;
            }
        }
        for (int i = 1; i < runCount; ++i) {
            frames[i].program.push_back(samples[0].frameSeconds);
            frames[i].baseline.push_back(samples[i].frameSeconds);
            frames[i].ratio.push_back(samples[0].frameSeconds / samples[i].frameSeconds);
            startups[i].program.push_back(samples[0].startupSeconds);
            startups[i].baseline.push_back(samples[i].startupSeconds);
            startups[i].ratio.push_back(samples[0].startupSeconds / samples[i].startupSeconds);
            switches[i].program.push_back(samples[0].switchesPerFrame);
            switches[i].baseline.push_back(samples[i].switchesPerFrame);
            switches[i].ratio.push_back(samples[0].switchesPerFrame / samples[i].switchesPerFrame);
        }
    }
    std::printf("under Wine, %d turns, %d frames timed after %d; medians, ratio median [min-max]:\n", settings.turns,
                settings.timed, settings.skipped);
    for (int i = 1; i < runCount; ++i) {
        print("frame", 1e6, "us", frames[i], runs[i], i == 1 ? 1.3 : 0);
        print("start-up", 1e3, "ms", startups[i], runs[i], 0);
        print("switches", 1, "/f", switches[i], runs[i], 0);
    }
    return 0;
}
