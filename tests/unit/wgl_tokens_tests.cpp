// The WGL tokens the program declares for itself (gl/extension_api.h) and
// the ones the Linux layer answers to (its wgl_arb.h) are two declarations
// of one set of values; and the layer's ARB functions have the types the
// program calls them through. Checked when this file compiles: it holds no
// test that runs.
#include "platform/win32_api/wgl_arb.h"

#include <type_traits>

#define WGL_TOKENS \
    TOKEN(WGL_NUMBER_PIXEL_FORMATS_ARB) \
    TOKEN(WGL_DRAW_TO_WINDOW_ARB) \
    TOKEN(WGL_ACCELERATION_ARB) \
    TOKEN(WGL_SUPPORT_OPENGL_ARB) \
    TOKEN(WGL_DOUBLE_BUFFER_ARB) \
    TOKEN(WGL_PIXEL_TYPE_ARB) \
    TOKEN(WGL_COLOR_BITS_ARB) \
    TOKEN(WGL_RED_BITS_ARB) \
    TOKEN(WGL_GREEN_BITS_ARB) \
    TOKEN(WGL_BLUE_BITS_ARB) \
    TOKEN(WGL_ALPHA_BITS_ARB) \
    TOKEN(WGL_DEPTH_BITS_ARB) \
    TOKEN(WGL_STENCIL_BITS_ARB) \
    TOKEN(WGL_TYPE_RGBA_ARB) \
    TOKEN(WGL_DRAW_TO_PBUFFER_ARB) \
    TOKEN(WGL_MAX_PBUFFER_PIXELS_ARB) \
    TOKEN(WGL_MAX_PBUFFER_WIDTH_ARB) \
    TOKEN(WGL_MAX_PBUFFER_HEIGHT_ARB) \
    TOKEN(WGL_PBUFFER_LARGEST_ARB) \
    TOKEN(WGL_PBUFFER_WIDTH_ARB) \
    TOKEN(WGL_PBUFFER_HEIGHT_ARB) \
    TOKEN(WGL_PBUFFER_LOST_ARB)

namespace {

#define TOKEN(name) constexpr int layer_##name = name;
WGL_TOKENS
#undef TOKEN

}  // namespace

#undef WGL_NUMBER_PIXEL_FORMATS_ARB
#undef WGL_DRAW_TO_WINDOW_ARB
#undef WGL_ACCELERATION_ARB
#undef WGL_SUPPORT_OPENGL_ARB
#undef WGL_DOUBLE_BUFFER_ARB
#undef WGL_PIXEL_TYPE_ARB
#undef WGL_COLOR_BITS_ARB
#undef WGL_RED_BITS_ARB
#undef WGL_GREEN_BITS_ARB
#undef WGL_BLUE_BITS_ARB
#undef WGL_ALPHA_BITS_ARB
#undef WGL_DEPTH_BITS_ARB
#undef WGL_STENCIL_BITS_ARB
#undef WGL_TYPE_RGBA_ARB
#undef WGL_DRAW_TO_PBUFFER_ARB
#undef WGL_MAX_PBUFFER_PIXELS_ARB
#undef WGL_MAX_PBUFFER_WIDTH_ARB
#undef WGL_MAX_PBUFFER_HEIGHT_ARB
#undef WGL_PBUFFER_LARGEST_ARB
#undef WGL_PBUFFER_WIDTH_ARB
#undef WGL_PBUFFER_HEIGHT_ARB
#undef WGL_PBUFFER_LOST_ARB

#include "gl/extension_api.h"

#define TOKEN(name) static_assert(layer_##name == name, #name " differs between the layer and gl/extension_api.h");
WGL_TOKENS
#undef TOKEN

static_assert(std::is_same_v<decltype(&wglGetExtensionsStringARB), PFNWGLGETEXTENSIONSSTRINGARBPROC>);
static_assert(std::is_same_v<decltype(&wglGetPixelFormatAttribivARB), PFNWGLGETPIXELFORMATATTRIBIVARBPROC>);
static_assert(std::is_same_v<decltype(&wglGetPixelFormatAttribfvARB), PFNWGLGETPIXELFORMATATTRIBFVARBPROC>);
static_assert(std::is_same_v<decltype(&wglChoosePixelFormatARB), PFNWGLCHOOSEPIXELFORMATARBPROC>);
static_assert(std::is_same_v<decltype(&wglCreatePbufferARB), PFNWGLCREATEPBUFFERARBPROC>);
static_assert(std::is_same_v<decltype(&wglGetPbufferDCARB), PFNWGLGETPBUFFERDCARBPROC>);
static_assert(std::is_same_v<decltype(&wglReleasePbufferDCARB), PFNWGLRELEASEPBUFFERDCARBPROC>);
static_assert(std::is_same_v<decltype(&wglDestroyPbufferARB), PFNWGLDESTROYPBUFFERARBPROC>);
static_assert(std::is_same_v<decltype(&wglQueryPbufferARB), PFNWGLQUERYPBUFFERARBPROC>);
