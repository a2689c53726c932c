// The OpenGL functions the program takes over on Windows: the emulation's
// hooks around opengl32.dll's own call (emulation/interposed.h), as the
// Linux layer has them around libGL's.
#include "platform/windows/opengl32.h"

#include "emulation/interposed.h"

namespace {

// Under Wine the driver is the host's, llvmpipe here: the mends for Mesa's
// software rasterisers are taken as on Linux, and decline on any other.
struct Opengl32 : emulation::interposition::MesaSoftwareMends {
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params { return platform::windows::opengl32::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
};

using Functions = emulation::interposition::Interposed<Opengl32>;

}  // namespace

#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name params { return Functions::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
