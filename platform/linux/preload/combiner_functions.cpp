// The 15 register-combiner functions under their own names, for a program
// linked against libGL that calls them directly (built with
// GL_GLEXT_PROTOTYPES): each runs the emulation's entry point, or the
// driver's where the current context has the extension itself.
#include "emulation/emulation.h"
#include "emulation/named_functions.h"
#include "platform/linux/preload/interposed_gl.h"
#include "platform/linux/preload/next_gl.h"

namespace {

template <typename Function>
Function combinerFunction(const char* name) {
    PROC function = emulation::procAddress(name);
    if (!function) function = preload::driverProcAddress(name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(function));
}

}  // namespace

#define COMBINER_FUNCTION(name, params, args)                                                                          \
    extern "C" PRELOAD_EXPORT void APIENTRY name params {                                                              \
        if (const auto function = combinerFunction<void(APIENTRY*) params>(#name)) function args;                      \
    }
#include "emulation/combiner_functions.inc"
#undef COMBINER_FUNCTION

PROC preload::ownCombinerFunction(const char* name) {
#define COMBINER_FUNCTION(name, params, args) {#name, emulation::asProc(name)},
    static const emulation::NamedFunction functions[] = {
#include "emulation/combiner_functions.inc"
    };
#undef COMBINER_FUNCTION
    return emulation::findNamed(functions, name);
}

PROC preload::ownFunction(const char* name) {
    if (PROC gl = ownGLFunction(name)) return gl;
    if (PROC glx = ownGLXFunction(name)) return glx;
    return ownCombinerFunction(name);
}
