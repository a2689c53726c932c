// A window nobody can see: unmapped by another client (as a window manager
// does when it iconifies it), the program waits in its swap instead of
// drawing frames, and goes on with the fire once the window is mapped again.
// Whatever ends a run ends it while it waits.
#include "tests/support/gtest_xlib.h"

#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of every thread of a process, in seconds, from the
// scheduler's nanosecond counts (clock ticks are too coarse for 1 %).
double cpuSeconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory) return -1;
    double total = 0;
    while (dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stats(tasks + "/" + entry->d_name + "/schedstat");
        double onCpuNs = 0;
        if (stats >> onCpuNs) total += onCpuNs * 1e-9;
    }
    closedir(directory);
    return total;
}

struct Rest {
    bool reached = false;
    double share = 0;         // of one core over the last second looked at
    double afterSeconds = 0;  // from the start of the watch to the start of that second
};

// Watches the process until it has used less than `limit` of one core over
// a whole second, for at most `seconds`. The share of the last second
// watched is reported either way.
Rest watchForRest(pid_t pid, double limit, double seconds) {
    const auto start = Clock::now();
    std::deque<std::pair<Clock::time_point, double>> samples;
    Rest rest;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        const double used = cpuSeconds(pid);
        if (used < 0) return rest;
        const auto now = Clock::now();
        samples.emplace_back(now, used);
        while (samples.size() > 1 && now - samples[1].first >= std::chrono::seconds(1)) samples.pop_front();
        const double span = std::chrono::duration<double>(now - samples.front().first).count();
        if (span >= 1.0) {
            rest.share = (used - samples.front().second) / span;
            rest.afterSeconds = std::chrono::duration<double>(samples.front().first - start).count();
            if (rest.share < limit) {
                rest.reached = true;
                return rest;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return rest;
}

// The share of one core the process uses over one second.
double shareOverOneSecond(pid_t pid) {
    const double before = cpuSeconds(pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double after = cpuSeconds(pid);
    return (after - before) / std::chrono::duration<double>(Clock::now() - start).count();
}

// Another client of the display, as a window manager or a tool would be.
class OtherClient {
public:
    explicit OtherClient(const std::string& displayName = "")
        : display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str())) {}
    ~OtherClient() {
        if (display) XCloseDisplay(display);
    }
    bool connected() const { return display != nullptr; }
    void unmap(Window window) { act(XUnmapWindow, window); }
    void map(Window window) { act(XMapWindow, window); }
    void destroy(Window window) { act(XDestroyWindow, window); }

private:
    void act(int (*request)(Display*, ::Window), Window window) {
        request(display, window);
        XSync(display, False);
    }
    Display* display;
};

// The fire's rows below the frame-rate text, which change only when the
// fire advances.
std::vector<unsigned char> fireRows(const WindowImage& image) {
    const int firstFireRow = 40;
    if (image.height <= firstFireRow) return {};
    return {image.rgb.begin() + std::ptrdiff_t(firstFireRow) * image.width * 3, image.rgb.end()};
}

bool fireChangesWithin(ProgramRun& run, double seconds) {
    const std::vector<unsigned char> first = fireRows(run.captureWindow());
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!first.empty() && Clock::now() < deadline) {
        run.sleep(0.05);
        if (fireRows(run.captureWindow()) != first) return true;
    }
    return false;
}

const double restingShare = 0.01;
const double restBound = 15.0;

TEST(UnseenWindow, RestsWhileUnmappedAndTheFireGoesOnOnceMappedAgain) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path());
    ASSERT_TRUE(run.waitForFrames());
    const Window window = run.waitForWindow();
    ASSERT_NE(window, 0u);
    EXPECT_GT(shareOverOneSecond(run.pid()), 5 * restingShare) << "mapped, the frame loop runs unpaced";

    OtherClient other;
    ASSERT_TRUE(other.connected());
    for (int round = 0; round < 3; ++round) {
        other.unmap(window);
        const Rest rest = watchForRest(run.pid(), restingShare, restBound);
        EXPECT_TRUE(rest.reached) << "round " << round << ": still " << rest.share * 100 << " % of a core after "
                                  << restBound << " s unmapped";
        std::cout << "round " << round << ": " << rest.share * 100 << " % of a core over a second, from "
                  << rest.afterSeconds << " s after the unmap\n";
        other.map(window);
        ASSERT_EQ(run.waitForWindow(), window);
        EXPECT_TRUE(fireChangesWithin(run, 10.0)) << "round " << round << ": the fire stands still once mapped";
    }

    run.tapKey(XK_Escape);
    const RunResult result = run.finish(10.0);
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
    EXPECT_EQ(result.standardOutput, "");
}

// What ends a run while the window is unmapped and the program waits.
struct Ending {
    const char* name;
    void (*act)(ProgramRun& run, OtherClient& other, Window window);
    bool takesTheServer;
    // A frame under way when the window went cannot switch to it any more.
    bool mayFailASwitch;
};

void clickTheCloseBox(ProgramRun& run, OtherClient&, Window) { run.clickCloseBox(); }
void sendSigterm(ProgramRun& run, OtherClient&, Window) { ASSERT_EQ(kill(run.pid(), SIGTERM), 0); }
void sendSighup(ProgramRun& run, OtherClient&, Window) { ASSERT_EQ(kill(run.pid(), SIGHUP), 0); }
void destroyTheWindow(ProgramRun&, OtherClient& other, Window window) { other.destroy(window); }
void takeTheServer(ProgramRun&, OtherClient&, Window) {}

const Ending endings[] = {
    {"CloseBox", clickTheCloseBox, false, false}, {"SIGTERM", sendSigterm, false, false},
    {"SIGHUP", sendSighup, false, false},         {"WindowDestroyedByAnotherClient", destroyTheWindow, false, true},
    {"ServerLost", takeTheServer, true, true},
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class WhileUnseen : public testing::TestWithParam<Ending> {};

TEST_P(WhileUnseen, TheRunEndsByItsNormalPath) {
    const Ending& ending = GetParam();
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {{"DISPLAY", display.name()}});
    ASSERT_TRUE(run.waitForFrames());
    const Window window = run.waitForWindow();
    auto other = std::make_unique<OtherClient>(display.name());
    ASSERT_TRUE(other->connected());
    other->unmap(window);
    const Rest rest = watchForRest(run.pid(), restingShare, restBound);
    ASSERT_TRUE(rest.reached) << "still " << rest.share * 100 << " % of a core after " << restBound << " s";

    ending.act(run, *other, window);
    if (ending.takesTheServer) {
        other.reset();
        run.disconnect();
        display.kill();
    }
    const RunResult result = run.finish(10.0);
    EXPECT_TRUE(result.exitedNormally) << "killed after waiting 10 seconds, or by the signal";
    EXPECT_EQ(result.exitCode, 0);
    const std::string expected = ending.takesTheServer ? shutdownAfterServerLoss : shutdownRecords;
    const std::string log = ending.mayFailASwitch ? withoutFailedSwitches(result.log) : result.log;
    EXPECT_EQ(log, startupRecords + expected);
}

// A signal that comes while the program is on its way into the wait (after
// it took the events, before it sleeps) must still wake it: sent at random
// moments around the unmap, it always ends the run.
TEST(UnseenWindow, ASignalAtAnyMomentAroundTheUnmapEndsTheRun) {
    std::srand(unsigned(getpid()));
    for (int attempt = 0; attempt < 12; ++attempt) {
        TemporaryDirectory directory;
        ProgramRun run(directory.path());
        ASSERT_TRUE(run.waitForFrames()) << "attempt " << attempt;
        const Window window = run.waitForWindow();
        OtherClient other;
        ASSERT_TRUE(other.connected());
        other.unmap(window);
        const int delayUs = std::rand() % 20000;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
        const RunResult result = run.finish(10.0);
        ASSERT_TRUE(result.exitedNormally)
            << "attempt " << attempt << ", SIGTERM " << delayUs << " us after the unmap: still waiting after 10 s";
        EXPECT_EQ(result.log, startupRecords + shutdownRecords) << "attempt " << attempt;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, WhileUnseen, testing::ValuesIn(endings),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

}  // namespace
