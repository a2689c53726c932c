/*
 * Creates a GLX context with a pbuffer on the shared X display and reports its life to the
 * emulation. The constructor may stop early and leave null parts behind, so valid() has to be
 * checked before makeCurrent(). The emulation knows the context by the address of the fake handle
 * inside Parts, which stays put on the heap until the object dies. Destruction goes in order: the
 * emulation is told, the context is released if it is current, and then the GLX objects go.
 */
#include "tests/combiners/glx_context.h"

#include "emulation/emulation.h"
#include "platform/linux/handles.h"
#include "platform/linux/x11/connection.h"

struct GlxContext::Parts {
    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXContext context = nullptr;
    HGLRC__ fakeHandle;
};

GlxContext::GlxContext(int width, int height, const GlxContext* shareWith) : parts(std::make_unique<Parts>()) {
    parts->display = x11::display();
    Display* display = parts->display;
    if (!display) return;
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8,
                              GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DOUBLEBUFFER, True,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) return;
    parts->config = configs[0];
    // This frees the array only; the chosen configuration stays usable, being owned by the
    // display.
    XFree(configs);
    const int size[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    parts->pbuffer = glXCreatePbuffer(display, parts->config, size);
    parts->context = glXCreateNewContext(display, parts->config, GLX_RGBA_TYPE,
                                         shareWith ? shareWith->parts->context : nullptr, True);
    parts->fakeHandle.glxContext = parts->context;
}

GlxContext::~GlxContext() {
    Display* display = parts->display;
    if (!display) return;
    emulation::contextDestroyed(&parts->fakeHandle);
    // Another context may be current by now, and it must stay so.
    if (glXGetCurrentContext() == parts->context) {
        glXMakeContextCurrent(display, 0, 0, nullptr);
        emulation::contextMadeCurrent(nullptr);
    }
    if (parts->context) glXDestroyContext(display, parts->context);
    if (parts->pbuffer) glXDestroyPbuffer(display, parts->pbuffer);
}

bool GlxContext::valid() const { return parts->context != nullptr && parts->pbuffer != 0; }

void GlxContext::makeCurrent() {
    // GLX switches first, so the real context is already current when the emulation hears of it.
    glXMakeContextCurrent(parts->display, parts->pbuffer, parts->pbuffer, parts->context);
    emulation::contextMadeCurrent(&parts->fakeHandle);
}

HGLRC GlxContext::handle() const { return &parts->fakeHandle; }
