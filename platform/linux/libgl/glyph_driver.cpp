// The glyph replay's driver on Linux: libGL's own entry points, read at each
// call so that a lost X server silences them here too (realgl.h), and the
// layer's current context while GLX holds what it was bound with.
#include "glyph_replay/driver.h"

#include "platform/linux/handles.h"
#include "platform/linux/libgl/current_context.h"
#include "platform/linux/libgl/realgl.h"

namespace {

using TexCoord4fv = void(APIENTRY*)(const GLfloat*);

void APIENTRY texCoord4fv(const GLfloat* coordinates) {
    static const TexCoord4fv set =
        reinterpret_cast<TexCoord4fv>(reinterpret_cast<void (*)()>(realgl::procAddress("glTexCoord4fv")));
    if (set) set(coordinates);
}

HGLRC boundContext() {
    HGLRC context = currentContext::context();
    return context && context->glxContext == currentContext::glxContext() ? context : nullptr;
}

glyphReplay::Driver libglDriver() {
    glyphReplay::Driver driver;
#define GLYPH_FUNCTION(ret, name, params, args) driver.name = [] params -> ret { return realgl::name args; };
#include "glyph_replay/driver_functions.inc"
#undef GLYPH_FUNCTION
    driver.glTexCoord4fv = texCoord4fv;
    driver.currentContext = boundContext;
    return driver;
}

}  // namespace

void realgl::handGlyphDriver() { glyphReplay::useDriver(libglDriver()); }
