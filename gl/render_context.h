// A rendering context and the device context it draws to: the window's or
// the pbuffer's, made current by the same operation before each pass.
#pragma once

#include "gl/extension_api.h"
#include "platform/gl_platform.h"

class RenderContext {
public:
    bool makeCurrent();

    HGLRC hRC;
    HDC hDC;
};
