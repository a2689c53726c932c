// The baseline programs' window: the first framebuffer configuration that
// meets the attributes, a mapped window of its visual, and a context of it
// made current on the window, straight from Xlib and GLX.
#pragma once

#include <GL/glx.h>

namespace bench {

struct GlxWindow {
    Display* display = nullptr;
    XVisualInfo* visual = nullptr;
    Window window = 0;
    GLXContext context = nullptr;
};

// False, with the reason on standard error after `program`'s name, when the
// display or a configuration is missing.
bool openGlxWindow(const char* program, const int* configAttributes, int width, int height, GlxWindow& opened);
void closeGlxWindow(GlxWindow& opened);

}  // namespace bench
