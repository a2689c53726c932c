/*
 * Pairs a GLX pbuffer context with an HGLRC__ object whose address serves as the handle the
 * emulation knows it by. Making it current switches GLX first and then reports the handle.
 * Destruction reports the handle's end while the object behind it still exists, and reports that
 * no context is current if this one was.
 */
#include "tests/combiners/glx_context.h"

#include "emulation/emulation.h"
#include "platform/linux/handles.h"
#include "platform/linux/x11/connection.h"
#include "tests/support/raw_gl_context.h"

using testing_support::RawGLContext;

struct GlxContext::Parts {
    Parts(int width, int height, GLXContext shareWith)
        : raw(x11::display(), RawGLContext::Surface::pbuffer, width, height, shareWith) {
        // Copied once raw has been built, as raw creates the context.
        fakeHandle.glxContext = raw.context;
    }
    RawGLContext raw;
    HGLRC__ fakeHandle;
};

GlxContext::GlxContext(int width, int height, const GlxContext* shareWith)
    : parts(std::make_unique<Parts>(width, height, shareWith ? shareWith->parts->raw.context : nullptr)) {}

GlxContext::~GlxContext() {
    if (!parts->raw.display) return;
    emulation::contextDestroyed(&parts->fakeHandle);
    if (parts->raw.context && glXGetCurrentContext() == parts->raw.context) {
        parts->raw.release();
        emulation::contextMadeCurrent(nullptr);
    }
}

bool GlxContext::valid() const { return parts->raw.failure().empty(); }

void GlxContext::makeCurrent() {
    parts->raw.makeCurrent();
    emulation::contextMadeCurrent(&parts->fakeHandle);
}

// Points into parts, so the handle must not be used after this object is gone.
HGLRC GlxContext::handle() const { return &parts->fakeHandle; }
