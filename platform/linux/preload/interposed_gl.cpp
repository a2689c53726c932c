// The OpenGL functions the preload library takes over: the emulation's one
// table (emulation/interposed.h) with the later draws, each forwarding to
// libGL's function of the same name; everything else the program calls
// goes to libGL untouched.
#include "emulation/driver.h"
#include "emulation/interposed.h"
#include "emulation/named_functions.h"
#include "platform/linux/preload/interposed_gl.h"
#include "platform/linux/preload/next_gl.h"

namespace {

// Expanding the three tables here gives each row a static member that passes its arguments
// straight to libGL. The function-local static runs the lookup on the first call, not at load, and
// keeps the pointer for later calls.
struct NextGL : emulation::interposition::PlatformSteps {
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params {                                                                                           \
        static const auto driver = preload::next<ret(APIENTRY*) params>(#name);                                        \
        return driver args;                                                                                            \
    }
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION

    // Written out by hand because the tables have no row for it: a row would define this member
    // twice. The exports below come from the same tables, so they do not include it either;
    // emulationDriver hands it out.
    static GLuint glGenLists(GLsizei range) {
        static const auto driver = preload::next<GLuint(APIENTRY*)(GLsizei)>("glGenLists");
        return driver(range);
    }
};

using Functions = emulation::interposition::Interposed<NextGL>;

}  // namespace

// The same tables again, now as exported C symbols that go through Interposed.
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    extern "C" PRELOAD_EXPORT ret APIENTRY name params { return Functions::name args; }
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION

namespace preload {

PROC ownGLFunction(const char* name) {
// A third expansion of the same tables keeps this lookup in step with the exports: a row added to
// an .inc file appears in both.
#define INTERPOSED_FUNCTION NAMED_FUNCTION_ROW
    static const emulation::NamedFunction functions[] = {
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
    };
#undef INTERPOSED_FUNCTION
    return emulation::findNamed(functions, name);
}

emulation::DriverEntryPoints emulationDriver() {
    emulation::DriverEntryPoints entryPoints;
    // These point at NextGL's members, not the exported names, so the emulation's own calls go to
    // libGL instead of coming back through the interposed functions.
    entryPoints.getIntegerv = NextGL::glGetIntegerv;
    entryPoints.getString = NextGL::glGetString;
    entryPoints.isEnabled = NextGL::glIsEnabled;
    entryPoints.genLists = NextGL::glGenLists;
    entryPoints.newList = NextGL::glNewList;
    entryPoints.endList = NextGL::glEndList;
    entryPoints.callList = NextGL::glCallList;
    entryPoints.deleteLists = NextGL::glDeleteLists;
    entryPoints.procAddress = driverProcAddress;
    // Looked up when this function runs, unlike the members above; null if the lookup finds
    // nothing.
    entryPoints.getTexLevelParameteriv =
        next<void(APIENTRY*)(GLenum, GLint, GLenum, GLint*)>("glGetTexLevelParameteriv");
    entryPoints.getTexParameteriv = next<void(APIENTRY*)(GLenum, GLenum, GLint*)>("glGetTexParameteriv");
    return entryPoints;
}

}  // namespace preload
