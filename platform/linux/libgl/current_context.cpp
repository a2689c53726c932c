#include "platform/linux/libgl/current_context.h"

#include "platform/linux/handles.h"

namespace currentContext {

namespace {

// Everything runs on one thread; this is that thread's WGL state.
struct Current {
    HGLRC context = nullptr;
    HDC dc = nullptr;
    GLXContext glxContext = nullptr;
    GLXDrawable glxDrawable = None;
};

Current current;

}  // namespace

HGLRC context() { return current.context; }
HDC dc() { return current.dc; }
GLXContext glxContext() { return current.glxContext; }
GLXDrawable glxDrawable() { return current.glxDrawable; }

void set(HGLRC context, HDC dc) { current = Current{context, dc, context->glxContext, dc->drawable}; }
void clear() { current = Current(); }

}  // namespace currentContext
