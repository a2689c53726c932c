/*
 * Holds the table of pointers to the driver's OpenGL functions, looked up by name during static
 * initialisation, and defines the program's own gl functions as calls through it. A static object
 * then hands the entry points to the emulation and the glyph replay and registers forgetDriver for
 * the loss of the X server. forgetDriver overwrites the pointers with doNothing, which takes
 * effect at the next call made through the table.
 */
#include "platform/linux/libgl/realgl.h"

#include "emulation/driver.h"
#include "platform/linux/x11/connection.h"

extern "C" PROC glXGetProcAddressARB(const GLubyte* name);

namespace realgl {

PROC procAddress(const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); }

namespace {
template <typename Function>
Function lookUp(const char* name) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(procAddress(name)));
}

template <typename Result, typename... Arguments>
Result APIENTRY doNothing(Arguments...) {
    // Value-initialised, so a number is 0 and a pointer null; the form is valid for void as well.
    return Result();
}

// The result and argument types are deduced from the pointer, so forgetDriver's macro needs only
// the name.
template <typename Result, typename... Arguments>
void silence(Result(APIENTRY*& function)(Arguments...)) {
    function = doNothing<Result, Arguments...>;
}
}  // namespace

#define GL_FUNCTION(ret, name, params, args) ret(APIENTRY* name) params = lookUp<ret(APIENTRY*) params>(#name);
#include "platform/win32_api/gl_functions.inc"
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION
#undef GL_FUNCTION

// The pointers are copied as they stand now; a later change to the table does not reach a struct
// already handed out.
emulation::DriverEntryPoints emulationDriver() {
    emulation::DriverEntryPoints entryPoints;
    entryPoints.getIntegerv = glGetIntegerv;
    entryPoints.getString = glGetString;
    entryPoints.isEnabled = glIsEnabled;
    entryPoints.genLists = glGenLists;
    entryPoints.newList = glNewList;
    entryPoints.endList = glEndList;
    entryPoints.callList = glCallList;
    entryPoints.deleteLists = glDeleteLists;
    entryPoints.procAddress = procAddress;
    entryPoints.getTexLevelParameteriv = glGetTexLevelParameteriv;
    entryPoints.getTexParameteriv = glGetTexParameteriv;
    return entryPoints;
}

namespace {

// Here, below the table's own initialisers, the entry points are known to be
// looked up when the emulation and the glyph replay are handed them.
struct EmulationDriver {
    EmulationDriver() {
        emulation::useDriver(emulationDriver());
        handGlyphDriver();
        x11::whenLost(forgetDriver);
    }
} emulationDriverInstalled;

}  // namespace

void forgetDriver() {
#define GL_FUNCTION(ret, name, params, args) silence(name);
#include "platform/win32_api/gl_functions.inc"
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION
#undef GL_FUNCTION
    // The emulation holds copies, so it is handed the silenced pointers anew. The glyph replay's
    // table functions read realgl's pointers at each call and need no second handing.
    emulation::useDriver(emulationDriver());
}

}  // namespace realgl

#define GL_FUNCTION(ret, name, params, args)                                                                           \
    ret APIENTRY name params { return realgl::name args; }
#include "platform/win32_api/gl_functions.inc"
#undef GL_FUNCTION
