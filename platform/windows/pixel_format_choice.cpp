// wglChoosePixelFormatARB: a request that leaves double buffering open (an
// attribute it does not name is the caller's "don't care") is answered with
// the double-buffered formats that match it, when there is one. Mesa's
// software rasteriser (Wine's OpenGL on a machine without a GPU) raises
// BadMatch, an X error that ends the process, when it flushes a
// single-buffered pbuffer, and Wine's own first choice is single-buffered;
// the Linux layer ranks its formats the same way.
#include "platform/windows/pixel_format_choice.h"

#include <vector>

namespace platform::windows::pixelformatchoice {

namespace {

constexpr int DOUBLE_BUFFER = 0x2011;  // WGL_DOUBLE_BUFFER_ARB

typedef BOOL(WINAPI* ChooseFunction)(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats,
                                     int* formats, UINT* formatCount);

ChooseFunction driverFunction = nullptr;

bool namesDoubleBuffer(const int* attributes) {
    for (const int* item = attributes; item && item[0] != 0; item += 2) {
        if (item[0] == DOUBLE_BUFFER) return true;
    }
    return false;
}

std::vector<int> withDoubleBuffer(const int* attributes) {
    std::vector<int> request;
    for (const int* item = attributes; item && item[0] != 0; item += 2) request.insert(request.end(), item, item + 2);
    request.insert(request.end(), {DOUBLE_BUFFER, 1, 0});
    return request;
}

BOOL WINAPI choosePixelFormat(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats,
                              int* formats, UINT* formatCount) {
    if (formatCount && maxFormats > 0 && !namesDoubleBuffer(intAttributes)) {
        const std::vector<int> preferred = withDoubleBuffer(intAttributes);
        if (driverFunction(dc, preferred.data(), floatAttributes, maxFormats, formats, formatCount) && *formatCount > 0)
            return TRUE;
    }
    return driverFunction(dc, intAttributes, floatAttributes, maxFormats, formats, formatCount);
}

}  // namespace

PROC standIn(PROC driverChoose) {
    if (!driverChoose) return nullptr;
    driverFunction = reinterpret_cast<ChooseFunction>(reinterpret_cast<void (*)()>(driverChoose));
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(choosePixelFormat));
}

}  // namespace platform::windows::pixelformatchoice
