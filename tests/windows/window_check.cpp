// The whole-run harness's eyes, and the one hand xdotool lacks:
//   window_check frame CAPTURE.ppm      a captured window shows the fire
//   window_check screenshot FILE.tga    a saved screenshot is whole, the right way up, and shows the fire
//   window_check still A.ppm B.ppm      the fire is the same in both (the text above it may differ)
//   window_check moving A.ppm B.ppm     the fire differs between them
//   window_check close WINDOW           what a window manager sends when the close box is clicked
// Exits 0 when the check holds, 1 with the reason on standard error when it
// does not, 2 on a usage or file error.
#include "frame_checks.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using namespace windows_harness;

const char* const usage = "usage: window_check frame|screenshot|still|moving|close FILE...";

[[noreturn]] void unusable(const std::string& why) {
    std::fprintf(stderr, "window_check: %s\n", why.c_str());
    std::exit(2);
}

std::string readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) unusable(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Image readPpm(const char* path) {
    Image image = parsePpm(readFile(path));
    if (image.rgb.empty()) unusable(std::string(path) + " is not a whole 8-bit binary PPM");
    return image;
}

void closeWindow(const char* id) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) unusable("no X display");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(id, nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
}

Finding check(const std::string& what, int count, char** files) {
    if (what == "frame" && count == 1) return checkFire(readPpm(files[0]));
    if (what == "screenshot" && count == 1) return checkScreenshot(readFile(files[0]));
    if (what == "still" && count == 2)
        return sameFire(readPpm(files[0]), readPpm(files[1])) ? "" : "the fire moved while paused";
    if (what == "moving" && count == 2)
        return sameFire(readPpm(files[0]), readPpm(files[1])) ? "the fire stood still" : "";
    if (what == "close" && count == 1) {
        closeWindow(files[0]);
        return {};
    }
    unusable(usage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) unusable(usage);
    const Finding finding = check(argv[1], argc - 2, argv + 2);
    if (finding.empty()) return 0;
    std::fprintf(stderr, "%s: %s\n", argv[argc - 1], finding.c_str());
    return 1;
}
