// wglCreateContext and the other context calls, and SwapBuffers: every
// rendering context is a context of the fixed-function module on the page's
// one WebGL 2 context, drawing into its device context's framebuffer: the
// canvas's for the window, a framebuffer object for a pbuffer.
// The combiner emulation hears of every change.
#include "emulation/emulation.h"
#include "fixed_function/fixed_function.h"
#include "platform/win32_api/wgl.h"
#include "platform/web/handles.h"
#include "platform/web/page.h"
#include "platform/web/surfaces.h"

#include <new>

namespace {

HGLRC currentContext = nullptr;
HDC currentDC = nullptr;
bool closingForLoss = false;

}  // namespace

HGLRC WINAPI wglCreateContext(HDC dc) {
    if (!dc || !dc->pixelFormat || !surfaces::haveWebGL()) return nullptr;
    HGLRC context = new (std::nothrow) HGLRC__;
    if (!context) return nullptr;
    context->context = fixed_function::createContext();
    closingForLoss = false;
    context->dc = dc;
    return context;
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    if (!context) {
        fixed_function::makeCurrent(nullptr, 0, 0, 0);
        emulation::contextMadeCurrent(nullptr);
        currentContext = nullptr;
        currentDC = nullptr;
        return TRUE;
    }
    // The frame makes the window's context current while it is already:
    // nothing to send again.
    if (context == currentContext && dc == currentDC) return TRUE;
    if (!dc || dc->pixelFormat != context->dc->pixelFormat) return FALSE;
    unsigned framebuffer = 0;
    if (!surfaces::framebufferOf(dc, framebuffer)) return FALSE;
    fixed_function::makeCurrent(context->context, framebuffer, dc->width, dc->height);
    emulation::contextMadeCurrent(context);
    currentContext = context;
    currentDC = dc;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (!context) return FALSE;
    if (context == currentContext) wglMakeCurrent(nullptr, nullptr);
    emulation::contextDestroyed(context);
    fixed_function::destroyContext(context->context);
    delete context;
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext() { return currentContext; }

HDC WINAPI wglGetCurrentDC() { return currentDC; }

BOOL WINAPI wglShareLists(HGLRC first, HGLRC second) {
    if (!first || !second || !fixed_function::shareLists(first->context, second->context)) return FALSE;
    emulation::contextsShareLists(first, second);
    return TRUE;
}

// The window's picture is on the canvas already; the browser shows it once
// it has the page back, until its next animation frame: the frame loop
// yields here. A context the
// browser took away closes the window: the run ends as by its close box, and
// the page lights the fire again once the context is back.
BOOL WINAPI SwapBuffers(HDC dc) {
    if (!surfaces::canPresent(dc)) return FALSE;
    page::waitForAnimationFrame();
    if (surfaces::webGLLost() && !closingForLoss) {
        closingForLoss = true;
        page::noteContextLost();
        PostMessageA(dc->window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}
