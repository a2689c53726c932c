// The window on a desktop: what it tells the window manager, as xprop reads
// it, and its keys on a keyboard layout without Latin letters.
#include "tests/support/gtest_xlib.h"

#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace testing_support;

namespace {

std::string hostName() {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

TEST(DesktopWindow, XpropReadsWhoTheWindowIsAndItsIcon) {
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {}, CALORITH_PROGRAM);
    ASSERT_TRUE(run.waitForFrames());
    const testing_support::Window window = run.waitForWindow();
    std::ostringstream properties;
    properties << "xprop -id " << window << " WM_CLASS _NET_WM_PID WM_CLIENT_MACHINE WM_PROTOCOLS _NET_WM_ICON";
    const std::string shown = commandOutput(properties.str() + " | head -n 5");
    run.tapKey(XK_Escape);
    const RunResult result = run.finish();
    EXPECT_EQ(shown, "WM_CLASS(STRING) = \"calorith\", \"Calorith\"\n"
                     "_NET_WM_PID(CARDINAL) = " +
                         std::to_string(run.pid()) +
                         "\n"
                         "WM_CLIENT_MACHINE(STRING) = \"" +
                         hostName() +
                         "\"\n"
                         "WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW, _NET_WM_PING\n"
                         "_NET_WM_ICON(CARDINAL) = \tIcon (48 x 48):\n");
    EXPECT_EQ(result.log, startupRecords + shutdownRecords);
}

// Switches the test display's keyboard to a layout for one test and back.
// The server forgets a layout when its last client leaves, so this object
// stays connected for as long as it lives. It reads the US key codes of P
// and U first.
class KeyboardLayout {
public:
    explicit KeyboardLayout(const std::string& layout) : display(XOpenDisplay(nullptr)) {
        if (!display || std::system("setxkbmap us") != 0) return;
        p = XKeysymToKeycode(display, XK_p);
        u = XKeysymToKeycode(display, XK_u);
        switched = std::system(("setxkbmap " + layout).c_str()) == 0 &&
                   commandOutput("setxkbmap -query").find("layout:     " + layout + "\n") != std::string::npos;
    }
    ~KeyboardLayout() {
        if (!display) return;
        // Best effort: the layout is the display's own, gone with it anyway.
        if (std::system("setxkbmap us") != 0) std::fprintf(stderr, "setxkbmap us failed\n");
        XCloseDisplay(display);
    }
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    bool switched = false;
    unsigned p = 0, u = 0;

private:
    Display* display;
};

TEST(DesktopWindow, PAndUPauseAndResumeTheFireUnderARussianLayout) {
    if (std::system("command -v setxkbmap >/dev/null 2>&1") != 0) GTEST_SKIP() << "setxkbmap is not installed";
    KeyboardLayout russian("ru");
    ASSERT_TRUE(russian.switched);
    TemporaryDirectory directory;
    ProgramRun run(directory.path(), {}, CALORITH_PROGRAM);
    ASSERT_TRUE(run.waitForFrames());
    EXPECT_TRUE(run.waitForTheFireToChange());
    run.tapKeycode(russian.p);
    EXPECT_TRUE(run.waitForTheFireToStandStill()) << "P pauses";
    run.tapKeycode(russian.u);
    EXPECT_TRUE(run.waitForTheFireToChange() && run.waitForTheFireToChange()) << "U resumes";
    run.tapKey(XK_Escape);
    EXPECT_EQ(run.finish().log, startupRecords + shutdownRecords);
}

}  // namespace
