// The soak run: the program users run, on the current X display, for a long
// time under random keys (P, U, F1 and keys it ignores; Esc only at the end),
// watched from outside. It prints its figures and fails when the resident
// memory grows after the warm-up, the fire stops stepping (or steps while
// paused), a screenshot is missing or wrong, or the log holds anything but
// start-up, screenshot and shutdown records.
//
//   calorith_soak [duration] [--seed N]     duration: 600, 90s or 10m (default)
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The window's size, which fixes the screenshot's header and length; readTga and headerIsRight
// rely on it.
const int width = 320;
const int height = 240;
const int textBottom = 34;  // rows above this hold the frame-rate text
// An 18-byte header and four bytes a pixel: 18 + 320 * 240 * 4 = 307218 bytes.
const std::size_t tgaSize = 18 + std::size_t(width) * height * 4;
const int screenshotLimit = 990;  // names end at screen999.tga

// P, U, F1 and Esc must stay out of this list: act() keeps no track of what these keys do, so one
// that paused the fire or saved a file would upset the checks.
const unsigned long ignoredKeys[] = {XK_a,      XK_b,   XK_q,         XK_z,       XK_0,        XK_7,   XK_space,
                                     XK_Return, XK_Tab, XK_BackSpace, XK_F2,      XK_F4,       XK_F10, XK_F12,
                                     XK_Left,   XK_Up,  XK_Home,      XK_Shift_L, XK_Control_L};

// "10m" gives 600, "90s" and "90" both give 90, since a suffix other than m is ignored. Text
// without a leading number gives 0, which main answers with the usage line.
double parseDuration(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end && *end == 'm') return value * 60;
    return value;
}

// Gives -1 when the status cannot be read or has no VmRSS line, as once the process has gone; main
// leaves such samples out.
long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // atol skips the blanks after the colon and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Compares from byte 34 * 320 * 3 = 32640 on, because the frame-rate text may change while the
// fire stands still. The sizes are compared first, since std::equal reads b as far as a goes.
bool sameFire(const WindowImage& a, const WindowImage& b) {
    const std::size_t from = std::size_t(textBottom) * a.width * 3;
    return a.rgb.size() == b.rgb.size() && std::equal(a.rgb.begin() + from, a.rgb.end(), b.rgb.begin() + from);
}

std::string screenshotName(int number) {
    char name[24];
    std::snprintf(name, sizeof name, "screen%03d.tga", number);
    return name;
}

// A saved screenshot as RGB, top row first, like a window capture.
WindowImage readTga(const std::string& bytes) {
    // The bytes are indexed without a check of their length, so they must have passed
    // headerIsRight first.
    WindowImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(std::size_t(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        // The file holds the bottom row first: row 0 of the image is read from stored row 239, at
        // byte 18 + 239 * 1280 = 305938.
        const unsigned char* source =
            reinterpret_cast<const unsigned char*>(bytes.data()) + 18 + std::size_t(height - 1 - row) * width * 4;
        unsigned char* target = &image.rgb[std::size_t(row) * width * 3];
        for (int x = 0; x < width; ++x) {
            // The file's pixels are blue, green, red and a fourth byte, which is dropped.
            target[3 * x] = source[4 * x + 2];
            target[3 * x + 1] = source[4 * x + 1];
            target[3 * x + 2] = source[4 * x];
        }
    }
    return image;
}

bool headerIsRight(const std::string& bytes) {
    // Width and height are stored low byte first: 320 becomes 64, 1 and 240 becomes 240, 0.
    const unsigned char expected[18] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, 32, 0};
    // The length must match exactly, so a file still being written fails here; it is tested before
    // memcmp reads the 18 bytes.
    return bytes.size() == tgaSize && std::memcmp(bytes.data(), expected, sizeof expected) == 0;
}

// The frame-rate text is yellow at the top; the fire burns from the bottom.
bool looksLikeAFrame(const WindowImage& image) {
    int yellow = 0;
    for (int y = 0; y < textBottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.pixel(x, y);
            if (p[0] == 255 && p[1] == 255 && p[2] == 0) ++yellow;
        }
    }
    // One row just below the text (44) is weighed against one near the bottom (235) by their
    // summed red.
    long topRed = 0, bottomRed = 0;
    for (int x = 0; x < image.width; ++x) {
        topRed += image.pixel(x, textBottom + 10)[0];
        bottomRed += image.pixel(x, image.height - 5)[0];
    }
    return yellow > 50 && bottomRed > topRed;
}

// Tallies filled in during the run and judged by main afterwards. The screenshots count is also
// the number of the next file and the number of screenshot records expected in the log.
struct Figures {
    int pauses = 0, resumes = 0, screenshotKeys = 0, otherKeys = 0, heldKeys = 0;
    int runningChecks = 0, runningStill = 0, pausedChecks = 0, pausedMoving = 0;
    int screenshots = 0, badScreenshots = 0, pausedScreenshots = 0, pausedMismatches = 0;
    std::vector<std::pair<double, long>> resident;  // seconds, kB
};

// Drives one run of the program: start() must succeed before go(), which sets the clock that
// elapsed() reads, and end() comes last. All the work happens in one thread, so captures, key
// presses and memory samples never overlap.
class Soak {
public:
    Soak(double seconds, unsigned seed)
        : duration(seconds), random(seed), run(directory.path(), {}, CALORITH_PROGRAM) {}

    bool start() { return run.waitForFrames(); }

    void go() {
        started = Clock::now();
        double nextSample = 0, nextCheck = 5, nextReport = reportInterval;
        while (elapsed() < duration) {
            // The first pass takes a sample at once, so report() always finds one in resident. The
            // due time moves by whole seconds, so after a slow action the next passes each take a
            // sample until it has caught up.
            if (elapsed() >= nextSample) {
                figures.resident.push_back({elapsed(), residentKilobytes(run.pid())});
                nextSample += 1;
            }
            if (elapsed() >= nextReport) {
                report();
                nextReport += reportInterval;
            }
            if (elapsed() >= nextCheck) {
                checkTheFire();
                // Counted from the end of the check, so the next one comes 3 to 7 seconds later
                // however long this one took.
                nextCheck = elapsed() + 3 + pick(0, 40) / 10.0;
            }
            act();
            run.sleep(pick(50, 400) / 1000.0);
        }
    }

    RunResult end() {
        run.tapKey(XK_Escape);
        return run.finish(60);
    }

    const Figures& result() const { return figures; }
    const TemporaryDirectory& workingDirectory() const { return directory; }

private:
    static constexpr double reportInterval = 5;

    // A line every few seconds, so that a long run shows that it goes on.
    void report() const {
        const auto& [seconds, kilobytes] = figures.resident.back();
        std::printf("soak: %.0f of %.0f s, %d screenshots, %d fire checks, resident memory %.2f MiB\n", seconds,
                    duration, figures.screenshots, figures.runningChecks + figures.pausedChecks, kilobytes / 1024.0);
        std::fflush(stdout);
    }

    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started).count(); }
    // Both ends are included. The seed fixes the numbers drawn, but go() also draws by the clock,
    // so two runs with one seed can still differ in what they do.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void tap(unsigned long keysym) {
        run.pressKey(keysym);
        run.sleep(0.1);
        run.releaseKey(keysym);
    }

    // Of 100 rolls, 12 pause, 12 resume, 12 take a screenshot, 6 hold an ignored key and 58 tap
    // one. Once the screenshot limit is reached, its 12 rolls fall through to the held keys.
    void act() {
        const int roll = pick(0, 99);
        if (roll < 12) {
            tap(XK_p);
            // The state the program should now be in, not one read back from it; P while already
            // paused leaves it true.
            paused = true;
            ++figures.pauses;
        } else if (roll < 24) {
            tap(XK_u);
            paused = false;
            ++figures.resumes;
        } else if (roll < 36 && figures.screenshots < screenshotLimit) {
            takeScreenshot();
        } else if (roll < 42) {
            const unsigned long key = ignoredKeys[pick(0, std::size(ignoredKeys) - 1)];
            run.pressKey(key);  // held long enough to repeat
            run.sleep(pick(700, 1200) / 1000.0);
            run.releaseKey(key);
            ++figures.heldKeys;
        } else {
            tap(ignoredKeys[pick(0, std::size(ignoredKeys) - 1)]);
            ++figures.otherKeys;
        }
    }

    // Running, the fire changes within 150 ms (three steps); paused, it
    // stands still while the window goes on drawing it.
    void checkTheFire() {
        // Gives a P or U just sent time to act, so that the first capture already shows the new
        // state.
        run.sleep(0.2);
        const WindowImage before = run.captureWindow();
        run.sleep(0.15);
        const WindowImage after = run.captureWindow();
        const bool still = sameFire(before, after);
        if (paused) {
            ++figures.pausedChecks;
            if (!still) ++figures.pausedMoving;
        } else {
            ++figures.runningChecks;
            if (still) ++figures.runningStill;
        }
    }

    void takeScreenshot() {
        // Named by the count before it is raised, so the first file is screen000.tga.
        const std::string name = directory.file(screenshotName(figures.screenshots));
        run.sleep(0.1);
        // Captured before F1 is pressed, so that a paused picture can be compared with the saved
        // file.
        const WindowImage shown = run.captureWindow();
        tap(XK_F1);
        ++figures.screenshotKeys;
        // Raised even if the file proves wrong, to keep later names and the expected log in step
        // with the key presses.
        ++figures.screenshots;
        std::string bytes;
        // Reads the file again every 20 ms, for about two seconds at most, until it has its full
        // length.
        for (int wait = 0; wait < 100 && bytes.size() < tgaSize; ++wait) {
            run.sleep(0.02);
            bytes = readFile(name);
        }
        // Returning here keeps readTga off short data and counts a bad file only once.
        if (!headerIsRight(bytes)) {
            ++figures.badScreenshots;
            return;
        }
        const WindowImage saved = readTga(bytes);
        if (!looksLikeAFrame(saved)) ++figures.badScreenshots;
        // Only a paused fire can be compared: a running one steps on between the capture and the
        // save.
        if (paused) {
            ++figures.pausedScreenshots;
            if (!sameFire(shown, saved)) ++figures.pausedMismatches;
        }
    }

    double duration;
    std::mt19937 random;
    // Must be declared before run, whose constructor takes this directory's path; it also outlives
    // run, as members are destroyed in reverse order.
    TemporaryDirectory directory;
    ProgramRun run;
    Clock::time_point started;
    bool paused = false;
    Figures figures;
};

double mebibytes(long kilobytes) { return kilobytes / 1024.0; }

// The log a clean run leaves: start-up, the screenshots' records, shutdown.
std::string expectedLog(int screenshots) {
    // Compared with the whole log as one string, so a missing, extra or misplaced record fails the
    // run.
    std::string log = startupRecords;
    for (int number = 0; number < screenshots; ++number) log += screenshotRecords(screenshotName(number));
    return log + shutdownRecords;
}

int errorLineCount(const std::string& log) {
    int count = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) count += line.rfind("<!> ", 0) == 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    double duration = 600;
    unsigned seed = unsigned(std::random_device()());
    for (int i = 1; i < argc; ++i) {
        // A --seed without a value is taken as a duration, gives 0 and ends in the usage line.
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = unsigned(std::strtoul(argv[++i], nullptr, 0));
        } else {
            duration = parseDuration(argv[i]);
        }
    }
    if (duration <= 0) {
        std::fprintf(stderr, "usage: %s [seconds | Ns | Nm] [--seed N]\n", argv[0]);
        return 2;
    }
    std::printf("soak: %s for %.0f s, seed %u\n", CALORITH_PROGRAM, duration, seed);
    std::fflush(stdout);

    Soak soak(duration, seed);
    if (!soak.start()) {
        std::printf("result: FAIL (the window showed no frame)\n");
        return 1;
    }
    soak.go();
    const RunResult run = soak.end();
    const Figures& f = soak.result();

    bool pass = true;
    // Notes a failure and returns the marker to print beside the figure. It never sets pass back
    // to true, so the order in which printf's arguments are evaluated does not matter.
    const auto fail = [&pass](bool failed) {
        if (failed) pass = false;
        return failed ? "  <-- FAIL" : "";
    };
    std::printf("keys: P %d, U %d, F1 %d, others %d tapped and %d held to repeat\n", f.pauses, f.resumes,
                f.screenshotKeys, f.otherKeys, f.heldKeys);
    // A run without a single check of the running fire fails too; one of under five seconds ends
    // before the first check is due.
    std::printf("fire: %d checks running, %d of them still%s; %d checks paused, %d of them moving%s\n", f.runningChecks,
                f.runningStill, fail(f.runningStill > 0 || f.runningChecks == 0), f.pausedChecks, f.pausedMoving,
                fail(f.pausedMoving > 0));
    std::printf("screenshots: %d saved, %d wrong%s; %d taken paused, %d unlike the window%s\n", f.screenshots,
                f.badScreenshots, fail(f.badScreenshots > 0), f.pausedScreenshots, f.pausedMismatches,
                fail(f.pausedMismatches > 0));

    // Resident memory after the first minute, judged by the median of each
    // further minute (of each tenth of a shorter run): a sample can catch a
    // working block in use, a screenshot's 300 KB among them. The medians
    // must stay within 1 MiB of each other.
    const double warmUp = 60;
    // 600 s gives spans of 60 s, 200 s gives 20 s and 90 s gives the least, 10 s.
    const double span = std::min(60.0, std::max(10.0, duration / 10));
    std::vector<std::vector<long>> spans;
    long atStart = -1, low = -1, high = -1;
    for (const auto& [seconds, kilobytes] : f.resident) {
        if (kilobytes < 0) continue;
        if (atStart < 0) atStart = kilobytes;
        if (seconds < warmUp) continue;
        // With 60 s spans, a sample at 130 s falls in span (130 - 60) / 60 = 1. Spans skipped over
        // stay empty and are passed by below.
        const std::size_t index = std::size_t((seconds - warmUp) / span);
        if (spans.size() <= index) spans.resize(index + 1);
        spans[index].push_back(kilobytes);
        low = low < 0 ? kilobytes : std::min(low, kilobytes);
        high = std::max(high, kilobytes);
    }
    std::string medians;
    long lowestMedian = -1, highestMedian = -1;
    for (std::vector<long>& samples : spans) {
        if (samples.empty()) continue;
        // Puts only the middle sample in its place, reordering the span. For an even number it is
        // the upper of the two middle ones: the third smallest of four.
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        const long median = samples[samples.size() / 2];
        char figure[32];
        std::snprintf(figure, sizeof figure, "%s%.2f", medians.empty() ? "" : ", ", mebibytes(median));
        medians += figure;
        lowestMedian = lowestMedian < 0 ? median : std::min(lowestMedian, median);
        highestMedian = std::max(highestMedian, median);
    }
    std::printf("resident memory: %.2f MiB at the start; after %.0f s, medians per %.0f s (MiB): %s\n",
                mebibytes(atStart), warmUp, span, medians.empty() ? "none, the run is too short" : medians.c_str());
    // A run with no sample after the warm-up gets no verdict on memory. Otherwise a spread of 1024
    // kB passes and 1025 fails, whether the memory rose or fell.
    if (lowestMedian >= 0) {
        std::printf("resident memory after %.0f s: medians within %.2f MiB (limit 1.00)%s; samples from %.2f to "
                    "%.2f MiB\n",
                    warmUp, mebibytes(highestMedian - lowestMedian), fail(highestMedian - lowestMedian > 1024),
                    mebibytes(low), mebibytes(high));
    }

    const std::string expected = expectedLog(f.screenshots);
    std::printf("log: %zu bytes, %d error lines%s, %s%s\n", run.log.size(), errorLineCount(run.log),
                fail(errorLineCount(run.log) > 0), run.log == expected ? "exactly the expected records" : "unexpected",
                fail(run.log != expected));
    std::printf("exit: %s %d%s\n", run.exitedNormally ? "code" : "killed, status", run.exitCode,
                fail(!run.exitedNormally || run.exitCode != 0));
    if (!pass) {
        // Keep what the run left for a look.
        const std::string kept = fs::temp_directory_path() / ("calorith-soak-" + std::to_string(seed));
        // With an error code these calls report failure without throwing, so a failed copy does
        // not keep the result line from being printed.
        std::error_code ignored;
        fs::create_directories(kept, ignored);
        fs::copy(soak.workingDirectory().path(), kept, fs::copy_options::recursive, ignored);
        std::printf("the run's files are kept in %s\n", kept.c_str());
    }
    std::printf("result: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
