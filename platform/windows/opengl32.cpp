#include "platform/windows/opengl32.h"

namespace platform::windows::opengl32 {

namespace {

// The program imports opengl32.dll for every function it does not take over,
// so the module is loaded before any static initialiser runs.
HMODULE opengl32Module() {
    HMODULE module = GetModuleHandleA("opengl32.dll");
    return module ? module : LoadLibraryA("opengl32.dll");
}

const HMODULE module = opengl32Module();

template <typename Function>
Function lookUp(const char* name) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

#define GL_FUNCTION(ret, name, params, args) ret(APIENTRY* const name) params = lookUp<ret(APIENTRY*) params>(#name);
#define WGL_FUNCTION(ret, name, params, args) ret(WINAPI* const name) params = lookUp<ret(WINAPI*) params>(#name);
#include "platform/windows/interposed_gl.inc"
#include "platform/windows/interposed_wgl.inc"
#undef WGL_FUNCTION
#undef GL_FUNCTION

}  // namespace platform::windows::opengl32
