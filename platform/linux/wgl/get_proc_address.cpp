// wglGetProcAddress: the register-combiner emulation's entry points first,
// then the layer's own later OpenGL functions and its WGL extensions, then
// the functions the driver offers.
#include "emulation/emulation.h"
#include "platform/linux/last_error.h"
#include "platform/linux/libgl/later_functions.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/wgl/offered_functions.h"
#include "platform/linux/wgl/wgl_extensions.h"
#include "platform/win32_api/wgl.h"
#include "platform/win32_api/wgl_arb.h"

#include <cstring>

namespace {

struct WglFunction {
    const char* name;
    const char* extension;
    PROC address;
};

template <typename Function>
PROC asProc(Function function) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

const WglFunction wglFunctions[] = {
    {"wglGetExtensionsStringARB", "WGL_ARB_extensions_string", asProc(wglGetExtensionsStringARB)},
    {"wglGetPixelFormatAttribivARB", "WGL_ARB_pixel_format", asProc(wglGetPixelFormatAttribivARB)},
    {"wglGetPixelFormatAttribfvARB", "WGL_ARB_pixel_format", asProc(wglGetPixelFormatAttribfvARB)},
    {"wglChoosePixelFormatARB", "WGL_ARB_pixel_format", asProc(wglChoosePixelFormatARB)},
    {"wglCreatePbufferARB", "WGL_ARB_pbuffer", asProc(wglCreatePbufferARB)},
    {"wglGetPbufferDCARB", "WGL_ARB_pbuffer", asProc(wglGetPbufferDCARB)},
    {"wglReleasePbufferDCARB", "WGL_ARB_pbuffer", asProc(wglReleasePbufferDCARB)},
    {"wglDestroyPbufferARB", "WGL_ARB_pbuffer", asProc(wglDestroyPbufferARB)},
    {"wglQueryPbufferARB", "WGL_ARB_pbuffer", asProc(wglQueryPbufferARB)},
};

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

// Like WGL, nothing is handed out while no context is current.
PROC WINAPI wglGetProcAddress(LPCSTR name) {
    if (!name || !wglGetCurrentContext()) return nullptr;
    if (PROC emulated = emulation::procAddress(name)) return emulated;
    if (PROC layer = layerGL::laterFunction(name))
        return offeredFunctions::offered(name) ? layer : failWith(ERROR_PROC_NOT_FOUND, PROC(nullptr));
    for (const WglFunction& function : wglFunctions) {
        if (std::strcmp(function.name, name) == 0)
            return wglArb::extensionOffered(function.extension) ? function.address
                                                                : failWith(ERROR_PROC_NOT_FOUND, PROC(nullptr));
    }
    // No other WGL function exists here, and GLX is not WGL's to give.
    if (startsWith(name, "wgl") || startsWith(name, "glX")) return failWith(ERROR_PROC_NOT_FOUND, PROC(nullptr));
    return offeredFunctions::offered(name) ? realgl::procAddress(name) : failWith(ERROR_PROC_NOT_FOUND, PROC(nullptr));
}
