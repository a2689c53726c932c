// The one pixel format of the page's canvas and of its framebuffer objects:
// RGBA8, depth 24, stencil 8, double-buffered (the back buffer undefined
// after a swap, as the browser clears the canvas once it has shown it), for
// the window and for pbuffers. ChoosePixelFormat, SetPixelFormat,
// DescribePixelFormat and WGL_ARB_pixel_format answer from it.
#include "platform/win32_api/wgl_arb.h"
#include "platform/web/handles.h"

namespace {

// Answers questions about pixel formats, by index or by wanted properties, for a layer that has a
// single one. Its index is 1, since 0 means failure in ChoosePixelFormat and no format yet in a
// device context. The WGL functions read FORMAT_ATTRIBUTES through formatAttribute, while the GDI
// ones carry the same figures in their own code, so a change to the format must be made in both. A
// program chooses first and then calls SetPixelFormat, the one function here that changes a device
// context.
constexpr int THE_FORMAT = 1;

struct FormatAttribute {
    int name;
    int value;
};

// The colour bits are the sum of four channels of 8, and each shift is the sum of the widths below
// it: red 0, green 8, blue 16, alpha 24.
const FormatAttribute FORMAT_ATTRIBUTES[] = {
    {WGL_DRAW_TO_WINDOW_ARB, 1},
    {WGL_DRAW_TO_BITMAP_ARB, 0},
    {WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB},
    {WGL_NEED_PALETTE_ARB, 0},
    {WGL_NEED_SYSTEM_PALETTE_ARB, 0},
    {WGL_SWAP_LAYER_BUFFERS_ARB, 0},
    {WGL_SWAP_METHOD_ARB, WGL_SWAP_UNDEFINED_ARB},
    {WGL_NUMBER_OVERLAYS_ARB, 0},
    {WGL_NUMBER_UNDERLAYS_ARB, 0},
    {WGL_TRANSPARENT_ARB, 0},
    {WGL_SHARE_DEPTH_ARB, 0},
    {WGL_SHARE_STENCIL_ARB, 0},
    {WGL_SHARE_ACCUM_ARB, 0},
    {WGL_SUPPORT_GDI_ARB, 0},
    {WGL_SUPPORT_OPENGL_ARB, 1},
    {WGL_DOUBLE_BUFFER_ARB, 1},
    {WGL_STEREO_ARB, 0},
    {WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB},
    {WGL_COLOR_BITS_ARB, 32},
    {WGL_RED_BITS_ARB, 8},
    {WGL_RED_SHIFT_ARB, 0},
    {WGL_GREEN_BITS_ARB, 8},
    {WGL_GREEN_SHIFT_ARB, 8},
    {WGL_BLUE_BITS_ARB, 8},
    {WGL_BLUE_SHIFT_ARB, 16},
    {WGL_ALPHA_BITS_ARB, 8},
    {WGL_ALPHA_SHIFT_ARB, 24},
    {WGL_ACCUM_BITS_ARB, 0},
    {WGL_ACCUM_RED_BITS_ARB, 0},
    {WGL_ACCUM_GREEN_BITS_ARB, 0},
    {WGL_ACCUM_BLUE_BITS_ARB, 0},
    {WGL_ACCUM_ALPHA_BITS_ARB, 0},
    {WGL_DEPTH_BITS_ARB, 24},
    {WGL_STENCIL_BITS_ARB, 8},
    {WGL_AUX_BUFFERS_ARB, 0},
    {WGL_DRAW_TO_PBUFFER_ARB, 1},
    {WGL_MAX_PBUFFER_WIDTH_ARB, 4096},
    {WGL_MAX_PBUFFER_HEIGHT_ARB, 4096},
    {WGL_MAX_PBUFFER_PIXELS_ARB, 4096 * 4096},
};

// Returns false and leaves value alone for a name it doesn't know. The number of formats is
// answered outside the table because it belongs to no single format.
bool formatAttribute(int name, int& value) {
    if (name == WGL_NUMBER_PIXEL_FORMATS_ARB) {
        value = 1;
        return true;
    }
    for (const FormatAttribute& attribute : FORMAT_ATTRIBUTES) {
        if (attribute.name == name) {
            value = attribute.value;
            return true;
        }
    }
    return false;
}

// Sizes are minimums, the pixel type, the swap method and the acceleration
// must match, the booleans must match when asked true.
bool formatAnswers(int name, int wanted) {
    int value = 0;
    // An attribute the table lacks can't be promised, so asking for it rules the format out,
    // whatever value is wanted.
    if (!formatAttribute(name, value)) return false;
    switch (name) {
    case WGL_PIXEL_TYPE_ARB:
    case WGL_ACCELERATION_ARB:
    case WGL_SWAP_METHOD_ARB:
        return value == wanted;
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_DRAW_TO_BITMAP_ARB:
    case WGL_DRAW_TO_PBUFFER_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_SUPPORT_GDI_ARB:
    case WGL_DOUBLE_BUFFER_ARB:
    case WGL_STEREO_ARB:
    case WGL_NEED_PALETTE_ARB:
    case WGL_NEED_SYSTEM_PALETTE_ARB:
    case WGL_SWAP_LAYER_BUFFERS_ARB:
    case WGL_TRANSPARENT_ARB:
        // Compared as truth values, and a wanted 0 counts as well: WGL_DOUBLE_BUFFER_ARB with 0
        // fails against the table's 1, just as WGL_STEREO_ARB with 1 fails against its 0.
        return (value != 0) == (wanted != 0);
    default:
        // Asking for 16 depth bits is met by 24, asking for 32 is not.
        return value >= wanted;
    }
}

}  // namespace

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (!dc || !descriptor || descriptor->iPixelType != PFD_TYPE_RGBA) return 0;
    // Sizes above the format's own are refused, not answered with the nearest match: 32 depth bits
    // give 0, while 16 give the format.
    if (descriptor->cColorBits > 32 || descriptor->cDepthBits > 24 || descriptor->cStencilBits > 8) return 0;
    return THE_FORMAT;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    // A format once set can't be replaced by another, but setting the same one again succeeds.
    if (!dc || format != THE_FORMAT || (dc->pixelFormat && dc->pixelFormat != format)) return FALSE;
    dc->pixelFormat = format;
    // A window's context takes its size from the client area at this moment. A pbuffer's has no
    // window and keeps the size it was created with.
    if (dc->window) {
        dc->width = dc->window->clientWidth;
        dc->height = dc->window->clientHeight;
    }
    return TRUE;
}

int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes, PIXELFORMATDESCRIPTOR* descriptor) {
    if (!dc) return 0;
    // Without a descriptor the call only asks for the highest format index, which is also the
    // result on success.
    if (!descriptor) return 1;
    if (format != THE_FORMAT || bytes < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
    *descriptor = PIXELFORMATDESCRIPTOR{};
    // The descriptor was cleared just above, so the fields not set here, such as the red shift and
    // the accumulation bits, read 0.
    descriptor->nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor->nVersion = 1;
    descriptor->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor->iPixelType = PFD_TYPE_RGBA;
    descriptor->cColorBits = 32;
    descriptor->cRedBits = 8;
    descriptor->cGreenBits = 8;
    descriptor->cGreenShift = 8;
    descriptor->cBlueBits = 8;
    descriptor->cBlueShift = 16;
    descriptor->cAlphaBits = 8;
    descriptor->cAlphaShift = 24;
    descriptor->cDepthBits = 24;
    descriptor->cStencilBits = 8;
    descriptor->iLayerType = PFD_MAIN_PLANE;
    return 1;
}

BOOL WINAPI wglGetPixelFormatAttribivARB(HDC dc, int format, int, UINT count, const int* attributes, int* values) {
    if (!dc || !attributes || !values) return FALSE;
    for (UINT i = 0; i < count; ++i) {
        // The number of formats may be asked with any index, as a caller can want it before
        // knowing a valid one. A failure further on leaves the values before it already written.
        if (attributes[i] != WGL_NUMBER_PIXEL_FORMATS_ARB && format != THE_FORMAT) return FALSE;
        if (!formatAttribute(attributes[i], values[i])) return FALSE;
    }
    return TRUE;
}

BOOL WINAPI wglGetPixelFormatAttribfvARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                                         float* values) {
    if (!values) return FALSE;
    for (UINT i = 0; i < count; ++i) {
        int value = 0;
        // Asks for one attribute at a time, so a single int is enough and no array of count has to
        // be allocated. The null checks on dc and attributes happen in the called function.
        if (!wglGetPixelFormatAttribivARB(dc, format, layer, 1, attributes + i, &value)) return FALSE;
        values[i] = static_cast<float>(value);
    }
    return TRUE;
}

BOOL WINAPI wglChoosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats,
                                    int* formats, UINT* formatCount) {
    if (!dc || !formats || !formatCount) return FALSE;
    bool matches = true;
    for (const int* pair = intAttributes; pair && pair[0] != 0; pair += 2)
        matches = matches && formatAnswers(pair[0], pair[1]);
    // The names arrive as floats too; they are small integers that a float holds exactly, so the
    // cast gives back the same name.
    for (const float* pair = floatAttributes; pair && pair[0] != 0; pair += 2)
        matches = matches && formatAnswers(static_cast<int>(pair[0]), static_cast<int>(pair[1]));
    *formatCount = matches && maxFormats > 0 ? 1 : 0;
    // No match is still a successful call: the result is TRUE with a count of 0, and formats is
    // left untouched. The same happens when maxFormats is 0.
    if (*formatCount) formats[0] = THE_FORMAT;
    return TRUE;
}
