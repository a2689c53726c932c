// wglGetProcAddress: the register-combiner emulation's entry points first,
// then the WGL extensions and the OpenGL extension functions of the layer.
// WGL_ARB_extensions_string answers with the three WGL extensions offered.
#include "emulation/emulation.h"
#include "emulation/named_functions.h"
#include "platform/win32_api/wgl.h"
#include "platform/win32_api/wgl_arb.h"
#include "platform/web/gl_extensions.h"

namespace {

using emulation::asProc;
using emulation::findNamed;
using emulation::NamedFunction;

const NamedFunction wglFunctions[] = {
    {"wglGetExtensionsStringARB", asProc(wglGetExtensionsStringARB)},
    {"wglGetPixelFormatAttribivARB", asProc(wglGetPixelFormatAttribivARB)},
    {"wglGetPixelFormatAttribfvARB", asProc(wglGetPixelFormatAttribfvARB)},
    {"wglChoosePixelFormatARB", asProc(wglChoosePixelFormatARB)},
    {"wglCreatePbufferARB", asProc(wglCreatePbufferARB)},
    {"wglGetPbufferDCARB", asProc(wglGetPbufferDCARB)},
    {"wglReleasePbufferDCARB", asProc(wglReleasePbufferDCARB)},
    {"wglDestroyPbufferARB", asProc(wglDestroyPbufferARB)},
    {"wglQueryPbufferARB", asProc(wglQueryPbufferARB)},
};

}  // namespace

const char* WINAPI wglGetExtensionsStringARB(HDC dc) {
    return dc ? "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_pbuffer" : nullptr;
}

// Like WGL, nothing is handed out while no context is current.
PROC WINAPI wglGetProcAddress(LPCSTR name) {
    if (!name || !wglGetCurrentContext()) return nullptr;
    if (PROC emulated = emulation::procAddress(name)) return emulated;
    if (PROC wgl = findNamed(wglFunctions, name)) return wgl;
    return glExtensions::procAddress(name);
}
