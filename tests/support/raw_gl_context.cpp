/*
 * Makes a double-buffered GLX surface and a context for it on the caller's display, and frees them
 * again. The constructor picks a framebuffer config, builds a mapped window or a pbuffer from it,
 * then creates the context from the same config so that the two can be bound together. The first
 * step that reports failure puts its reason in `failed` and ends construction; handles not yet
 * made stay null, and the destructor skips them.
 */
#include <gtest/gtest.h>

#include "tests/support/raw_gl_context.h"

namespace testing_support {

namespace {

// The colour sizes are minimums: a window's alpha of 0 accepts configs with or without alpha,
// while a pbuffer needs at least 8 bits. GLX sorts the matches best first, so the first one is
// taken.
GLXFBConfig chooseConfig(Display* display, RawGLContext::Surface surface) {
    const bool window = surface == RawGLContext::Surface::window;
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              window ? GLX_WINDOW_BIT : GLX_PBUFFER_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_ALPHA_SIZE,
                              window ? 0 : 8,
                              GLX_DOUBLEBUFFER,
                              True,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs) return nullptr;
    const GLXFBConfig chosen = count > 0 ? configs[0] : nullptr;
    // Frees only the array; the chosen config handle stays valid.
    XFree(configs);
    return chosen;
}

Bool isMapOf(Display*, XEvent* event, XPointer window) {
    return event->type == MapNotify && event->xmap.window == *reinterpret_cast<Window*>(window);
}

}  // namespace

RawGLContext::RawGLContext(Display* display, Surface surface, int width, int height, GLXContext shareWith)
    : display(display), surface(surface) {
    if (!display) {
        failed = "no X display";
        return;
    }
    config = chooseConfig(display, surface);
    if (!config) {
        failed = "no double-buffered RGB8 framebuffer config";
        return;
    }
    if (surface == Surface::window) {
        if (!makeWindow(width, height)) return;
    } else {
        const int size[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
        drawable = glXCreatePbuffer(display, config, size);
        if (!drawable) {
            failed = "no pbuffer";
            return;
        }
    }
    context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, shareWith, True);
    if (!context) failed = "no GL context";
}

// Mapped before it is drawn into; only its own map event is taken from the
// connection, which the layer may share.
bool RawGLContext::makeWindow(int width, int height) {
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    if (!visual) {
        failed = "no visual for the config";
        return false;
    }
    const Window root = RootWindow(display, visual->screen);
    colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes settings{};
    // A visual or depth unlike the root's needs its own colormap and border pixel, or the server
    // refuses the window with BadMatch.
    settings.colormap = colormap;
    settings.border_pixel = 0;
    // Without this mask no MapNotify arrives, and the XIfEvent below would wait forever.
    settings.event_mask = StructureNotifyMask;
    xWindow = XCreateWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth, InputOutput,
                            visual->visual, CWColormap | CWBorderPixel | CWEventMask, &settings);
    XFree(visual);
    XMapWindow(display, xWindow);
    XEvent mapped;
    XIfEvent(display, &mapped, isMapOf, reinterpret_cast<XPointer>(&xWindow));
    drawable = glXCreateWindow(display, config, xWindow, nullptr);
    return true;
}

RawGLContext::~RawGLContext() {
    if (!display) return;
    // GLX puts off destroying a context while it is current, so it is let go first. The GLX window
    // then goes before the X window it was made on.
    if (context && glXGetCurrentContext() == context) release();
    if (context) glXDestroyContext(display, context);
    if (surface == Surface::pbuffer && drawable) glXDestroyPbuffer(display, drawable);
    if (surface == Surface::window && drawable) glXDestroyWindow(display, drawable);
    if (xWindow) XDestroyWindow(display, xWindow);
    if (colormap) XFreeColormap(display, colormap);
    // Sends the buffered requests and waits until the server has handled them.
    XSync(display, False);
}

bool RawGLContext::makeCurrent() const {
    return failed.empty() && glXMakeContextCurrent(display, drawable, drawable, context);
}

void RawGLContext::release() const { glXMakeContextCurrent(display, None, None, nullptr); }

}  // namespace testing_support
