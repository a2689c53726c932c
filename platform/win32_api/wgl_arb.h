// The WGL ARB extensions the program uses: WGL_ARB_extensions_string,
// WGL_ARB_pixel_format and WGL_ARB_pbuffer, declared from the extensions'
// published texts. The program reaches them only through wglGetProcAddress.
#pragma once

#include "platform/win32_api/wgl_arb_tokens.h"
#include "platform/win32_api/win32.h"

#ifdef __cplusplus
// C++ linkage: on Windows these are no exported functions, and a program
// keeps its pointers to them under the same names.
const char* WINAPI wglGetExtensionsStringARB(HDC dc);

BOOL WINAPI wglGetPixelFormatAttribivARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                                         int* values);
BOOL WINAPI wglGetPixelFormatAttribfvARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                                         float* values);
BOOL WINAPI wglChoosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats,
                                    int* formats, UINT* formatCount);

HPBUFFERARB WINAPI wglCreatePbufferARB(HDC dc, int format, int width, int height, const int* attributes);
HDC WINAPI wglGetPbufferDCARB(HPBUFFERARB pbuffer);
int WINAPI wglReleasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc);
BOOL WINAPI wglDestroyPbufferARB(HPBUFFERARB pbuffer);
BOOL WINAPI wglQueryPbufferARB(HPBUFFERARB pbuffer, int attribute, int* value);
#endif
