// WGL rendering contexts over GLX contexts, and SwapBuffers.
#include "platform/linux/wgl/contexts.h"
#include "platform/linux/x11/server_calls.h"

#include "emulation/emulation.h"
#include "glyph_replay/glyph_replay.h"
#include "platform/linux/handles.h"
#include "platform/linux/last_error.h"
#include "platform/linux/libgl/current_context.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/wgl/drawables.h"
#include "platform/linux/wgl/handle_registry.h"
#include "platform/win32_api/wgl.h"
#include "platform/linux/windowing/window_visibility.h"
#include "platform/linux/windowing/windows.h"

namespace {

handleRegistry::Registry<HGLRC__>& contextRecords() {
    static handleRegistry::Registry<HGLRC__> records;
    return records;
}

bool isLive(HGLRC context) { return contextRecords().isLive(context); }

GLXContext createGLXContext(GLXFBConfig config, GLXContext shareList) {
    Display* display = x11::display();
    if (!display || !config) return nullptr;
    x11::ErrorTrap trap;
    GLXContext created = nullptr;
    if (!x11::callServer([&] { created = glXCreateNewContext(display, config, GLX_RGBA_TYPE, shareList, True); }))
        return nullptr;
    if (trap.failed()) {
        if (created) x11::callServer([&] { glXDestroyContext(display, created); });
        return nullptr;
    }
    return created;
}

// Binding what GLX holds bound already changes nothing; the frame loop makes
// the window's context current every frame. Only the layer binds GLX
// contexts in the program, so what it bound last is what GLX holds.
bool alreadyCurrent(HDC dc, HGLRC context) {
    return context == currentContext::context() && dc == currentContext::dc() && dc->drawable != None &&
           currentContext::glxContext() == context->glxContext && currentContext::glxDrawable() == dc->drawable;
}

bool bind(GLXDrawable drawable, GLXContext context) {
    Display* display = x11::display();
    if (!display) return false;
    Bool bound = False;
    const auto makeCurrent = [&] { bound = glXMakeContextCurrent(display, drawable, drawable, context); };
    if (drawables::madeHere(drawable)) return x11::callServer(makeCurrent) && bound;
    x11::ErrorTrap trap;
    // Binding a drawable the server does not know leaves libGL with stale
    // state that fails the next, good bind; asking about it first does not.
    if (drawable != None) {
        unsigned int width = 0;
        if (!x11::callServer([&] { glXQueryDrawable(display, drawable, GLX_WIDTH, &width); })) return false;
        if (trap.failed()) return false;
    }
    return x11::callServer(makeCurrent) && !trap.failed() && bound;
}

// Asks GLX rather than the tracked state: a failed bind can leave GLX
// holding the context on a drawable the server refused.
void releaseCurrent() {
    if (glXGetCurrentContext()) bind(None, nullptr);
    currentContext::clear();
    emulation::contextMadeCurrent(nullptr);
}

// A failed wglMakeCurrent leaves the thread with no current context.
BOOL failReleased(DWORD errorCode) {
    releaseCurrent();
    return failWith(errorCode, FALSE);
}

// Makes the GLX context of a context not yet shared or made current.
bool realise(HGLRC context, GLXContext shareList) {
    if (context->glxContext) return true;
    context->glxContext = createGLXContext(context->config, shareList);
    return context->glxContext != nullptr;
}

}  // namespace

namespace contexts {

void releaseIfCurrentOn(HDC dc) {
    if (currentContext::context() && currentContext::dc() == dc) releaseCurrent();
}

}  // namespace contexts

HGLRC WINAPI wglCreateContext(HDC dc) {
    if (seams::callFails("wglCreateContext")) return nullptr;
    if (!dc) return failWith(ERROR_INVALID_HANDLE, HGLRC(nullptr));
    if (!dc->config || !dc->drawable) return failWith(ERROR_INVALID_PIXEL_FORMAT, HGLRC(nullptr));
    if (!x11::display()) return failWith(ERROR_DC_NOT_FOUND, HGLRC(nullptr));
    // The GLX context is made when the context is first shared or made
    // current: GLX shares objects only at creation, and a context made at
    // once would be made again by wglShareLists.
    HGLRC context = contextRecords().make();
    context->config = dc->config;
    context->dc = dc;
    return context;
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    // Releasing counts apart from binding, so that a test can fail either.
    if (seams::callFails(context ? "wglMakeCurrent" : "wglMakeCurrent.release")) return FALSE;
    if (!context) {
        releaseCurrent();
        return x11::lost() ? FALSE : TRUE;
    }
    if (!windows::canDrawTo(dc)) return failReleased(ERROR_DC_NOT_FOUND);
    if (alreadyCurrent(dc, context)) return TRUE;
    // A context renders only to surfaces of its own pixel format. As on
    // Windows, a failed call leaves the thread with no current context.
    if (!isLive(context) || !dc) return failReleased(ERROR_INVALID_HANDLE);
    if (!dc->drawable || dc->config != context->config) return failReleased(ERROR_INVALID_PIXEL_FORMAT);
    if (!realise(context, nullptr) || !bind(dc->drawable, context->glxContext))
        return failReleased(ERROR_INVALID_OPERATION);
    context->everCurrent = true;
    currentContext::set(context, dc);
    emulation::contextMadeCurrent(context);
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (seams::callFails("wglDeleteContext")) return FALSE;
    if (!isLive(context)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    if (currentContext::context() == context) releaseCurrent();
    Display* display = x11::display();
    if (display && context->glxContext) {
        x11::ErrorTrap trap;
        x11::callServer([&] { glXDestroyContext(display, context->glxContext); });
    }
    emulation::contextDestroyed(context);
    glyphReplay::contextDestroyed(context);
    contextRecords().retire(context);
    return x11::lost() ? FALSE : TRUE;
}

HGLRC WINAPI wglGetCurrentContext() { return currentContext::context(); }

HDC WINAPI wglGetCurrentDC() {
    if (seams::callFails("wglGetCurrentDC")) return nullptr;
    return currentContext::dc();
}

// GLX shares objects only when a context is created, so `second` is made
// here with `first` as its share list, or made again if it was made
// already. That is only safe while `second` holds nothing of its own, that
// is, before it was ever current.
BOOL WINAPI wglShareLists(HGLRC first, HGLRC second) {
    if (seams::callFails("wglShareLists")) return FALSE;
    if (!isLive(first) || !isLive(second)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    // Windows refuses a context that has objects of its own already.
    if (first == second || second->everCurrent) return failWith(ERROR_INVALID_OPERATION, FALSE);
    if (!realise(first, nullptr)) return failWith(ERROR_INVALID_OPERATION, FALSE);
    GLXContext made = createGLXContext(second->config, first->glxContext);
    if (!made) return failWith(ERROR_INVALID_OPERATION, FALSE);
    Display* display = x11::display();
    if (display && second->glxContext) {
        x11::ErrorTrap trap;
        x11::callServer([&] { glXDestroyContext(display, second->glxContext); });
    }
    second->glxContext = made;
    emulation::contextsShareLists(first, second);
    glyphReplay::contextsShareLists(first, second);
    return TRUE;
}

// A frame nobody can see is not presented, on Linux as under a compositor:
// the swap waits until the window is mapped again.
BOOL WINAPI SwapBuffers(HDC dc) {
    if (dc) windowVisibility::waitUntilSeen(dc->window);
    Display* display = x11::display();
    if (!dc || !dc->drawable || !display || !windows::canDrawTo(dc)) return FALSE;
    const auto swap = [&] { glXSwapBuffers(display, dc->drawable); };
    if (dc->window && drawables::madeHere(dc->drawable)) return x11::callServer(swap) ? TRUE : FALSE;
    x11::ErrorTrap trap;
    const bool swapped = x11::callServer(swap);
    return swapped && !trap.failed();
}
