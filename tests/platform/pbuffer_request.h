// What the program's pbuffer asks wglChoosePixelFormatARB for: 32 colour,
// 8 alpha, 24 depth and 8 stencil bits on a pbuffer, nothing else.
#pragma once

#include "platform/win32_api/wgl_arb.h"

inline const int programPbufferRequest[] = {WGL_DRAW_TO_PBUFFER_ARB,
                                            1,
                                            WGL_COLOR_BITS_ARB,
                                            32,
                                            WGL_ALPHA_BITS_ARB,
                                            8,
                                            WGL_DEPTH_BITS_ARB,
                                            24,
                                            WGL_STENCIL_BITS_ARB,
                                            8,
                                            0};
