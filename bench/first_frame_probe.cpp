// Preloaded into a program whose start-up is measured: at the end of the
// process's first glXSwapBuffers, once the X server has the frame, it writes
// the CLOCK_MONOTONIC time in nanoseconds to the descriptor named by
// CALORITH_FIRST_FRAME_FD and ends the process.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

extern "C" {

typedef XID GLXDrawable;

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    const Swap swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (swap) swap(display, drawable);
    XSync(display, False);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* descriptor = std::getenv("CALORITH_FIRST_FRAME_FD");
    if (descriptor) {
        char line[32];
        const int length =
            std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (write(std::atoi(descriptor), line, static_cast<size_t>(length)) < 0) _exit(2);
    }
    _exit(0);
}

}  // extern "C"
