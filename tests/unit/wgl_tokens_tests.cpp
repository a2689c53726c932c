// The WGL tokens have one declaration (platform/win32_api/wgl_arb_tokens.h),
// which the program (gl/extension_api.h) and the Linux layer (its
// wgl_arb.h) both see, with the values the extensions publish; and the
// layer's ARB functions have the types the program calls them through.
// Checked when this file compiles: it holds no test that runs.
#include "gl/extension_api.h"
#include "platform/win32_api/wgl_arb.h"

#include <type_traits>

#define PUBLISHED(name, value) static_assert(name == value, #name " is not the extension's value");
PUBLISHED(WGL_NUMBER_PIXEL_FORMATS_ARB, 0x2000)
PUBLISHED(WGL_DRAW_TO_WINDOW_ARB, 0x2001)
PUBLISHED(WGL_ACCELERATION_ARB, 0x2003)
PUBLISHED(WGL_SUPPORT_OPENGL_ARB, 0x2010)
PUBLISHED(WGL_DOUBLE_BUFFER_ARB, 0x2011)
PUBLISHED(WGL_PIXEL_TYPE_ARB, 0x2013)
PUBLISHED(WGL_COLOR_BITS_ARB, 0x2014)
PUBLISHED(WGL_RED_BITS_ARB, 0x2015)
PUBLISHED(WGL_GREEN_BITS_ARB, 0x2017)
PUBLISHED(WGL_BLUE_BITS_ARB, 0x2019)
PUBLISHED(WGL_ALPHA_BITS_ARB, 0x201B)
PUBLISHED(WGL_DEPTH_BITS_ARB, 0x2022)
PUBLISHED(WGL_STENCIL_BITS_ARB, 0x2023)
PUBLISHED(WGL_TYPE_RGBA_ARB, 0x202B)
PUBLISHED(WGL_DRAW_TO_PBUFFER_ARB, 0x202D)
PUBLISHED(WGL_MAX_PBUFFER_PIXELS_ARB, 0x202E)
PUBLISHED(WGL_MAX_PBUFFER_WIDTH_ARB, 0x202F)
PUBLISHED(WGL_MAX_PBUFFER_HEIGHT_ARB, 0x2030)
PUBLISHED(WGL_PBUFFER_LARGEST_ARB, 0x2033)
PUBLISHED(WGL_PBUFFER_WIDTH_ARB, 0x2034)
PUBLISHED(WGL_PBUFFER_HEIGHT_ARB, 0x2035)
PUBLISHED(WGL_PBUFFER_LOST_ARB, 0x2036)
#undef PUBLISHED

static_assert(std::is_same_v<decltype(&wglGetExtensionsStringARB), PFNWGLGETEXTENSIONSSTRINGARBPROC>);
// is_same_v asks for the exact type, return and parameters included. The functions are named only
// inside decltype, so nothing is called and no definition is needed to link.
static_assert(std::is_same_v<decltype(&wglGetPixelFormatAttribivARB), PFNWGLGETPIXELFORMATATTRIBIVARBPROC>);
static_assert(std::is_same_v<decltype(&wglGetPixelFormatAttribfvARB), PFNWGLGETPIXELFORMATATTRIBFVARBPROC>);
static_assert(std::is_same_v<decltype(&wglChoosePixelFormatARB), PFNWGLCHOOSEPIXELFORMATARBPROC>);
static_assert(std::is_same_v<decltype(&wglCreatePbufferARB), PFNWGLCREATEPBUFFERARBPROC>);
static_assert(std::is_same_v<decltype(&wglGetPbufferDCARB), PFNWGLGETPBUFFERDCARBPROC>);
static_assert(std::is_same_v<decltype(&wglReleasePbufferDCARB), PFNWGLRELEASEPBUFFERDCARBPROC>);
static_assert(std::is_same_v<decltype(&wglDestroyPbufferARB), PFNWGLDESTROYPBUFFERARBPROC>);
static_assert(std::is_same_v<decltype(&wglQueryPbufferARB), PFNWGLQUERYPBUFFERARBPROC>);
