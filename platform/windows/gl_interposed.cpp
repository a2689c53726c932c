// The OpenGL functions the program takes over on Windows: the emulation's
// hooks around opengl32.dll's own call (emulation/interposed.h), as the
// Linux layer has them around libGL's.
#include "platform/windows/opengl32.h"

#include "emulation/interposed.h"
#include "glyph_replay/glyph_replay.h"
#include "platform/windows/later_draws.h"

#include <cstring>

namespace {

// The driver's later draws, as wglGetProcAddress last answered for them.
struct LaterDraws {
#define INTERPOSED_FUNCTION(ret, name, params, args) ret(APIENTRY* name) params = nullptr;
#include "emulation/later_whole_draws.inc"
#undef INTERPOSED_FUNCTION
} laterDraws;

// Under Wine the driver is the host's, llvmpipe here: the mends for Mesa's
// software rasterisers are taken as on Linux, and decline on any other.
struct Opengl32 : emulation::interposition::MesaSoftwareMends {
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params { return platform::windows::opengl32::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params { return laterDraws.name args; }
#include "emulation/later_whole_draws.inc"
#undef INTERPOSED_FUNCTION

    // The glyph lists of wglUseFontBitmapsA drawn as one batch (glyph_replay/).
    static void primitiveBegun() { glyphReplay::primitiveBegun(); }
    static void primitiveEnded() { glyphReplay::primitiveEnded(); }
    static void listsChanged(GLuint first, GLsizei range) { glyphReplay::listsChanged(first, range); }
    static bool callLists(GLsizei n, GLenum type, const GLvoid* lists) {
        return glyphReplay::callLists(n, type, lists);
    }
};

using Functions = emulation::interposition::Interposed<Opengl32>;

}  // namespace

#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name params { return Functions::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION

namespace {

#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name##Interposed params { return Functions::name args; }
#include "emulation/later_whole_draws.inc"
#undef INTERPOSED_FUNCTION

template <typename Function>
void keep(Function& kept, PROC address) {
    kept = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

template <typename Function>
PROC asProc(Function function) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

}  // namespace

namespace platform::windows {

PROC laterDraw(const char* name, PROC driverAddress) {
    if (!driverAddress) return nullptr;
#define INTERPOSED_FUNCTION(ret, function, params, args)                                                               \
    if (std::strcmp(#function, name) == 0) {                                                                           \
        keep(laterDraws.function, driverAddress);                                                                      \
        return asProc(function##Interposed);                                                                           \
    }
#include "emulation/later_whole_draws.inc"
#undef INTERPOSED_FUNCTION
    return driverAddress;
}

}  // namespace platform::windows
