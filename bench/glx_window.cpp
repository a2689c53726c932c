/*
 * Opens an X window with a current GLX context for a caller's attribute list, and takes the same
 * handles down again. Opening runs from display to configuration, visual, window and context,
 * since each step needs handles made by an earlier one. Closing uses the handles unchecked, so it
 * expects a struct whose opening succeeded.
 */
#include "bench/glx_window.h"

#include <cstdio>

namespace bench {

namespace {

GLXFBConfig chooseConfig(Display* display, const int* attributes) {
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) return nullptr;
    // Only the array is ours to free; the configuration handle copied out of it stays usable until
    // the display closes.
    GLXFBConfig chosen = configs[0];
    XFree(configs);
    return chosen;
}

Window createWindow(Display* display, XVisualInfo* visual, int width, int height) {
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes = {};
    // The visual may differ from the root's, and then a window can't inherit the root's colormap
    // or border; without values for both the server answers BadMatch.
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth,
                                        InputOutput, visual->visual, CWColormap | CWBorderPixel, &attributes);
    XMapWindow(display, window);
    return window;
}

}  // namespace

bool openGlxWindow(const char* program, const int* configAttributes, int width, int height, GlxWindow& opened) {
    opened.display = XOpenDisplay(nullptr);
    if (!opened.display) {
        std::fprintf(stderr, "%s: no X display\n", program);
        return false;
    }
    GLXFBConfig config = chooseConfig(opened.display, configAttributes);
    opened.visual = config ? glXGetVisualFromFBConfig(opened.display, config) : nullptr;
    if (!opened.visual) {
        std::fprintf(stderr, "%s: no framebuffer configuration with the attributes asked for\n", program);
        return false;
    }
    opened.window = createWindow(opened.display, opened.visual, width, height);
    opened.context = glXCreateNewContext(opened.display, config, GLX_RGBA_TYPE, nullptr, True);
    glXMakeContextCurrent(opened.display, opened.window, opened.window, opened.context);
    glViewport(0, 0, width, height);
    return true;
}

void closeGlxWindow(GlxWindow& opened) {
    // A context still current when destroyed would live on until released, so it is let go first.
    glXMakeContextCurrent(opened.display, None, None, nullptr);
    glXDestroyContext(opened.display, opened.context);
    XDestroyWindow(opened.display, opened.window);
    XFree(opened.visual);
    XCloseDisplay(opened.display);
}

}  // namespace bench
