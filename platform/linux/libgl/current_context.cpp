#include "platform/linux/libgl/current_context.h"

namespace currentContext {

namespace {

// Everything runs on one thread; this is that thread's WGL state.
struct Current {
    HGLRC context = nullptr;
    HDC dc = nullptr;
};

Current current;

}  // namespace

HGLRC context() { return current.context; }
HDC dc() { return current.dc; }

void set(HGLRC context, HDC dc) { current = Current{context, dc}; }
void clear() { current = Current(); }

}  // namespace currentContext
