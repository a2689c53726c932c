// The off-screen surface the fire is computed in: a WGL_ARB_pbuffer with its
// own device and rendering contexts.
#pragma once

#include "gl/render_context.h"

class Pbuffer : public RenderContext {
public:
    bool create(int width, int height, int colorBits, int depthBits, int stencilBits, int numExtraIAttribs,
                const int* extraIAttribs, const int* pbufferAttribs);
    void destroy();

    HPBUFFERARB hPbuffer;
    int width;
    int height;
    int colorBits;
    int depthBits;
    int stencilBits;

private:
    int* newIAttribList(int numExtraIAttribs, const int* extraIAttribs) const;
    bool choosePixelFormat(HDC currentDC, int numExtraIAttribs, const int* extraIAttribs, int* format);
};

extern Pbuffer pbuffer;
