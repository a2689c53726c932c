// A stand-in for the program, for the tests of tools/preview's waits: it
// behaves as a program whose keys are lost would, by the mode in
// CALORITH_PREVIEW_FIXTURE:
//   deaf     a window "Calorith" that ignores every key
//   stays    the same, but F1 saves a small screenshot (Esc is still lost)
//   hidden   no window at all
// It writes its process id to "fixture.pid" in its working directory and
// runs until it is killed.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void writePid() {
    if (std::FILE* file = std::fopen("fixture.pid", "w")) {
        std::fprintf(file, "%d\n", int(getpid()));
        std::fclose(file);
    }
}

// A 1 x 1 uncompressed 32-bit TGA.
void saveScreenshot() {
    const unsigned char tga[18 + 4] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 0, 0, 255, 255};
    if (std::FILE* file = std::fopen("screen000.tga", "wb")) {
        std::fwrite(tga, 1, sizeof tga, file);
        std::fclose(file);
    }
}

}  // namespace

int main() {
    writePid();
    const char* mode = std::getenv("CALORITH_PREVIEW_FIXTURE");
    if (!mode || std::strcmp(mode, "hidden") == 0) {
        for (;;) pause();
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 240, 0, 0, 0);
    XStoreName(display, window, "Calorith");
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    const bool saves = std::strcmp(mode, "stays") == 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (saves && event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_F1) saveScreenshot();
    }
}
