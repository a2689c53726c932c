// The 15 register-combiner functions under their own names, for a program
// linked against libGL that calls them directly (built with
// GL_GLEXT_PROTOTYPES): each runs the emulation's entry point, or the
// driver's where the current context has the extension itself.
#include "emulation/emulation.h"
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
        if (const auto function = combinerFunction<void(APIENTRY*) params>(#name)) function args;                     \
    }
#include "emulation/combiner_functions.inc"
#undef COMBINER_FUNCTION
