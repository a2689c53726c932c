// The display's GLX framebuffer configs as WGL sees them: numbered pixel
// formats 1..N, the ones a window can use first, then those only a pbuffer
// can use (as WGL numbers its displayable formats before the others).
#pragma once

#include "platform/linux/libgl/glx.h"

#include <vector>

namespace pixelFormats {

struct PixelFormat {
    int number = 0;  // 1-based
    GLXFBConfig config = nullptr;
    bool window = false;  // has a TrueColor visual a window can be made with
    bool pbuffer = false;
    bool doubleBuffer = false;
    bool stereo = false;
    int red = 0, green = 0, blue = 0, alpha = 0;
    int redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    int accumRed = 0, accumGreen = 0, accumBlue = 0, accumAlpha = 0;
    int depth = 0;
    int stencil = 0;
    int auxBuffers = 0;
    int samples = 0;
    bool slow = false;
    bool srgb = false;
    int swapMethod = 0;  // GLX_SWAP_*_OML, or 0 when the driver does not say
    int maxPbufferWidth = 0, maxPbufferHeight = 0, maxPbufferPixels = 0;
    // Everything but the number, the config and the window and pbuffer
    // flags is read when `find` first returns the format.
    bool detailed = false;

    // All colour bitplanes, alpha included: what Windows drivers report as
    // a format's colour bits (32 for 8-8-8-8).
    int colorBits() const { return red + green + blue + alpha; }
    int accumBits() const { return accumRed + accumGreen + accumBlue + accumAlpha; }
    // More than 8 bits in a colour channel (10-10-10-2 and the like).
    bool deepColor() const { return red > 8 || green > 8 || blue > 8; }
};

// Every format, in number order, with only its number, config and window
// and pbuffer flags; empty when there is no display.
const std::vector<PixelFormat>& all();

// The format with this number, every attribute read, or null.
const PixelFormat* find(int number);

// The numbers, in order, of the formats glXChooseFBConfig offers for these
// GLX attributes (a None-ended list, which leaves GLX's defaults for
// stereo, transparency and caveat as "don't care"): every format that
// meets them, and perhaps others. False when the driver offers none or
// cannot be asked; the caller then looks at every format.
bool offered(const std::vector<int>& glxAttributes, std::vector<int>& numbers);

// Formats 1..displayableCount() can be set on a window.
int displayableCount();

}  // namespace pixelFormats
