// The glyph replay's driver: the platform's own OpenGL entry points, past
// the emulation's hooks, and the context the glyph lists belong to. A
// platform fills the table once, before it makes its first glyph lists.
#pragma once

#include "glyph_replay/gl_names.h"

namespace glyphReplay {

struct Driver {
#define GLYPH_FUNCTION(ret, name, params, args) ret(APIENTRY* name) params = nullptr;
#include "glyph_replay/driver_functions.inc"
#undef GLYPH_FUNCTION
    // Not among the functions every platform declares.
    void(APIENTRY* glTexCoord4fv)(const GLfloat* coordinates) = nullptr;
    // The context current on this thread whose lists the driver would run,
    // or null when there is none.
    HGLRC (*currentContext)() = nullptr;
};

void useDriver(const Driver& driver);

// The table in use.
const Driver& gl();

}  // namespace glyphReplay
