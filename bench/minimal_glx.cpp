// The baseline for the start-up figure: the least a GLX program does before
// its first frame is on the screen. It opens a 320 x 240 window, makes a
// double-buffered context current, clears and swaps once, and waits until
// the X server has taken the frame.
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdio>

namespace {

const int width = 320;
const int height = 240;

GLXFBConfig chooseConfig(Display* display) {
    const int attributes[] = {GLX_X_RENDERABLE, True,  GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,     GLX_DOUBLEBUFFER, True,   GLX_RED_SIZE,    8,
                              GLX_GREEN_SIZE,   8,     GLX_BLUE_SIZE,     8,              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) return nullptr;
    GLXFBConfig chosen = configs[0];
    XFree(configs);
    return chosen;
}

Window createWindow(Display* display, XVisualInfo* visual) {
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes = {};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput,
                                        visual->visual, CWColormap | CWBorderPixel, &attributes);
    XMapWindow(display, window);
    return window;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "minimal_glx: no X display\n");
        return 1;
    }
    GLXFBConfig config = chooseConfig(display);
    XVisualInfo* visual = config ? glXGetVisualFromFBConfig(display, config) : nullptr;
    if (!visual) {
        std::fprintf(stderr, "minimal_glx: no double-buffered RGB configuration\n");
        return 1;
    }
    const Window window = createWindow(display, visual);
    GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    glXMakeContextCurrent(display, window, window, context);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(display, window);
    XSync(display, False);
    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XFree(visual);
    XCloseDisplay(display);
    return 0;
}
