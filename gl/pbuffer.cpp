/*
 * Builds the off-screen surface in a fixed chain: a pixel format chosen for the current device
 * context, the pbuffer, its device context, then its rendering context. Each step needs the handle
 * from the one before, so create() logs and stops at the first failure. It relies on the extension
 * flags being set and a context being current; destroy() takes the chain down in reverse.
 */
#include "gl/pbuffer.h"

#include "gl/extensions.h"
#include "log/error_log.h"

#include <new>

Pbuffer pbuffer;

namespace {

// Five attribute-value pairs; must match the table in newIAttribList.
const int fixedIAttribCount = 10;

}  // namespace

int* Pbuffer::newIAttribList(int numExtraIAttribs, const int* extraIAttribs) const {
    // The extra 1 is the caller's closing 0, so extraIAttribs must hold it even when there are no
    // pairs. Two extra pairs copy 5 ints and make a list of 15.
    const int extraCount = 2 * numExtraIAttribs + 1;
    // The caller owns the array and frees it with delete[]; a failed allocation comes back as null
    // instead of throwing.
    int* list = new (std::nothrow) int[fixedIAttribCount + extraCount];
    if (!list) return nullptr;
    const int fixed[fixedIAttribCount] = {
        WGL_DRAW_TO_PBUFFER_ARB, 1,
        WGL_COLOR_BITS_ARB,      colorBits,
        WGL_ALPHA_BITS_ARB,      colorBits == 32 ? 8 : 0,
        WGL_DEPTH_BITS_ARB,      depthBits,
        WGL_STENCIL_BITS_ARB,    stencilBits,
    };
    for (int i = 0; i < fixedIAttribCount; ++i) list[i] = fixed[i];
    for (int i = 0; i < extraCount; ++i) list[fixedIAttribCount + i] = extraIAttribs[i];
    return list;
}

// A choice that succeeds but finds no format leaves nothing to create the
// pbuffer with, so it fails the same way as a failed choice.
bool Pbuffer::choosePixelFormat(HDC currentDC, int numExtraIAttribs, const int* extraIAttribs, int* format) {
    int* iAttribList = newIAttribList(numExtraIAttribs, extraIAttribs);
    if (!iAttribList) {
        errorLog.logError("Unable to allocate space for iAttribList");
        return false;
    }
    // A lone 0 is an empty, terminated list.
    const float fAttribList[] = {0.0f};
    UINT formatCount = 0;
    const BOOL chosen = wglChoosePixelFormatARB(currentDC, iAttribList, fAttribList, 1, format, &formatCount);
    // Freed before the result is examined, so both ways out release it.
    delete[] iAttribList;
    if (!chosen || formatCount == 0) {
        errorLog.logError("Unable to find a pixel format for the pbuffer");
        return false;
    }
    return true;
}

bool Pbuffer::create(int requestedWidth, int requestedHeight, int requestedColorBits, int requestedDepthBits,
                     int requestedStencilBits, int numExtraIAttribs, const int* extraIAttribs,
                     const int* pbufferAttribs) {
    // Comes first because the WGL pointers called below may be null unless these flags are set.
    if (!WGL_ARB_extensions_string_supported || !WGL_ARB_pixel_format_supported || !WGL_ARB_pbuffer_supported) {
        errorLog.logError("Extension required for pbuffer unsupported");
        return false;
    }
    // Stored before the format is chosen, since newIAttribList reads the bit depths from the
    // members.
    width = requestedWidth;
    height = requestedHeight;
    colorBits = requestedColorBits;
    depthBits = requestedDepthBits;
    stencilBits = requestedStencilBits;

    HDC currentDC = wglGetCurrentDC();
    if (!currentDC) {
        errorLog.logError("Unable to get current Device Context");
        return false;
    }
    int format = 0;
    if (!choosePixelFormat(currentDC, numExtraIAttribs, extraIAttribs, &format)) return false;

    hPbuffer = wglCreatePbufferARB(currentDC, format, width, height, pbufferAttribs);
    if (!hPbuffer) {
        errorLog.logError("Unable to create pbuffer");
        return false;
    }
    hDC = wglGetPbufferDCARB(hPbuffer);
    if (!hDC) {
        errorLog.logError("Unable to get pbuffer's device context");
        return false;
    }
    hRC = wglCreateContext(hDC);
    if (!hRC) {
        errorLog.logError("Unable to create pbuffer's rendering context");
        return false;
    }
    // Replaces the requested size with the one the driver really allocated, which can be smaller
    // if the attributes allow it.
    wglQueryPbufferARB(hPbuffer, WGL_PBUFFER_WIDTH_ARB, &width);
    wglQueryPbufferARB(hPbuffer, WGL_PBUFFER_HEIGHT_ARB, &height);
    errorLog.logInfo("Pbuffer Created: (%d x %d)", width, height);
    return true;
}

void Pbuffer::destroy() {
    // The rendering context goes before the device context it was made from, and the pbuffer last,
    // because releasing the device context still needs its handle.
    if (hRC) {
        if (!wglDeleteContext(hRC)) errorLog.logError("Release of Pbuffer Rendering Context Failed.");
        hRC = nullptr;
    }
    if (hDC && !wglReleasePbufferDCARB(hPbuffer, hDC)) {
        errorLog.logError("Release of Pbuffer Device Context Failed.");
    }
    if (!wglDestroyPbufferARB(hPbuffer)) errorLog.logError("Unable to destroy pbuffer");
}
