// Preloaded into a program whose frame is measured from outside: it counts
// the process's glXSwapBuffers calls and, once CALORITH_WARM_FRAMES of them
// (default 300) have passed, times the next CALORITH_TIMED_FRAMES (default
// 2000). Then it writes "nanoseconds-per-frame voluntary-switches-per-frame
// peak-resident-KiB main-thread-CPU-nanoseconds-per-frame
// all-threads-CPU-nanoseconds-per-frame" to the descriptor named by
// CALORITH_FRAME_FD and ends the process. The main thread is the one that
// swaps: its CPU time is the frame's serial part.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::atol(value) : fallback;
}

long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long monotonicNanoseconds() { return nanoseconds(CLOCK_MONOTONIC); }

long voluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Count {
    long swaps = 0;
    long long start = 0;
    long switchesAtStart = 0;
    long long mainThreadCpuAtStart = 0;
    long long processCpuAtStart = 0;
};

Count count;

[[noreturn]] void report(long timed) {
    const long long elapsed = monotonicNanoseconds() - count.start;
    const double mainThreadCpu = double(nanoseconds(CLOCK_THREAD_CPUTIME_ID) - count.mainThreadCpuAtStart);
    const double processCpu = double(nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - count.processCpuAtStart);
    const double switches = double(voluntarySwitches() - count.switchesAtStart) / double(timed);
    char line[160];
    const int length =
        std::snprintf(line, sizeof line, "%.1f %.2f %ld %.1f %.1f\n", double(elapsed) / double(timed), switches,
                      peakResidentKiB(), mainThreadCpu / double(timed), processCpu / double(timed));
    const char* descriptor = std::getenv("CALORITH_FRAME_FD");
    if (descriptor && write(std::atoi(descriptor), line, static_cast<size_t>(length)) < 0) _exit(2);
    _exit(0);
}

}  // namespace

extern "C" {

typedef XID GLXDrawable;

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static const Swap swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static const long warm = setting("CALORITH_WARM_FRAMES", 300);
    static const long timed = setting("CALORITH_TIMED_FRAMES", 2000);
    if (swap) swap(display, drawable);
    ++count.swaps;
    if (count.swaps == warm) {
        XSync(display, False);
        count.start = monotonicNanoseconds();
        count.switchesAtStart = voluntarySwitches();
        count.mainThreadCpuAtStart = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        count.processCpuAtStart = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    } else if (count.swaps == warm + timed) {
        XSync(display, False);
        report(timed);
    }
}

}  // extern "C"
