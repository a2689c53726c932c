// The glyph replay's driver in the program: opengl32.dll's own entry points,
// past the program's functions of the same names and so past the emulation's
// hooks. The drop-in opengl32.dll leaves it out, and without a driver the
// replay keeps no glyphs and leaves every glCallLists to opengl32.dll.
#include "platform/windows/opengl32.h"

#include "glyph_replay/driver.h"

namespace {

template <typename Function>
Function systemFunction(const char* name) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(platform::windows::opengl32::systemEntryPoint(name)));
}

HGLRC currentContext() { return wglGetCurrentContext(); }

glyphReplay::Driver opengl32Driver() {
    glyphReplay::Driver driver;
#define GLYPH_FUNCTION(ret, name, params, args) driver.name = systemFunction<ret(APIENTRY*) params>(#name);
#include "glyph_replay/driver_functions.inc"
#undef GLYPH_FUNCTION
    driver.glTexCoord4fv = systemFunction<void(APIENTRY*)(const GLfloat*)>("glTexCoord4fv");
    driver.currentContext = currentContext;
    return driver;
}

struct GlyphDriver {
    GlyphDriver() { glyphReplay::useDriver(opengl32Driver()); }
} glyphDriverInstalled;

}  // namespace
