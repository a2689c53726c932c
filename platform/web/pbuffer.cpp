// WGL_ARB_pbuffer: a pbuffer is a framebuffer object of its own size, with
// one device context.
#include "platform/win32_api/wgl_arb.h"
#include "platform/web/handles.h"
#include "platform/web/surfaces.h"

#include <new>

// Creates, hands out, queries and destroys off-screen surfaces in the one pixel format. The device
// context is a member of the pbuffer, so wglGetPbufferDCARB gives the same pointer each time, and
// destroying the pbuffer ends that pointer's life too. Creation accepts no attribute but
// WGL_PBUFFER_LARGEST_ARB, whose value is not read.
HPBUFFERARB WINAPI wglCreatePbufferARB(HDC dc, int format, int width, int height, const int* attributes) {
    if (!dc || format != 1 || width <= 0 || height <= 0) return nullptr;
    for (const int* pair = attributes; pair && pair[0] != 0; pair += 2) {
        if (pair[0] != WGL_PBUFFER_LARGEST_ARB) return nullptr;
    }
    HPBUFFERARB pbuffer = new (std::nothrow) HPBUFFERARB__;
    if (!pbuffer) return nullptr;
    pbuffer->pixelFormat = format;
    pbuffer->dc.pbuffer = pbuffer;
    pbuffer->dc.pixelFormat = format;
    pbuffer->dc.width = width;
    pbuffer->dc.height = height;
    unsigned framebuffer = 0;
    // The context must be filled in by now, as the call is given nothing else that holds the size.
    // On failure the pbuffer is freed and the caller gets null.
    if (!surfaces::framebufferOf(&pbuffer->dc, framebuffer)) {
        delete pbuffer;
        return nullptr;
    }
    return pbuffer;
}

HDC WINAPI wglGetPbufferDCARB(HPBUFFERARB pbuffer) {
    if (!pbuffer) return nullptr;
    pbuffer->dcHandedOut = true;
    return &pbuffer->dc;
}

int WINAPI wglReleasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc) {
    // Gets are not counted: after two of them the first release succeeds and the second returns 0.
    if (!pbuffer || dc != &pbuffer->dc || !pbuffer->dcHandedOut) return 0;
    pbuffer->dcHandedOut = false;
    return 1;
}

BOOL WINAPI wglDestroyPbufferARB(HPBUFFERARB pbuffer) {
    if (!pbuffer) return FALSE;
    // Has to come before the delete, which destroys the context as well.
    surfaces::releaseFramebuffer(&pbuffer->dc);
    delete pbuffer;
    return TRUE;
}

BOOL WINAPI wglQueryPbufferARB(HPBUFFERARB pbuffer, int attribute, int* value) {
    if (!pbuffer || !value) return FALSE;
    switch (attribute) {
    case WGL_PBUFFER_WIDTH_ARB:
        *value = pbuffer->dc.width;
        return TRUE;
    case WGL_PBUFFER_HEIGHT_ARB:
        *value = pbuffer->dc.height;
        return TRUE;
    case WGL_PBUFFER_LOST_ARB:
        *value = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
