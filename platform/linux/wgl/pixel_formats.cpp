#include "platform/linux/wgl/pixel_formats.h"
#include "platform/linux/x11/server_calls.h"

#include "platform/linux/descriptors.h"
#include "platform/linux/handles.h"
#include "platform/linux/seams/seams.h"

#include <algorithm>
#include <cstdio>

namespace pixelFormats {

namespace {

int attribute(Display* display, GLXFBConfig config, int name) {
    int value = 0;
    if (glXGetFBConfigAttrib(display, config, name, &value) != 0) return 0;
    return value;
}

int lowestBit(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Channel positions from the visual's masks when there is one; otherwise
// the usual packing, alpha above red above green above blue.
void setShifts(Display* display, PixelFormat& format) {
    format.blueShift = 0;
    format.greenShift = format.blue;
    format.redShift = format.blue + format.green;
    if (format.window) {
        if (XVisualInfo* visual = glXGetVisualFromFBConfig(display, format.config)) {
            format.redShift = lowestBit(visual->red_mask);
            format.greenShift = lowestBit(visual->green_mask);
            format.blueShift = lowestBit(visual->blue_mask);
            XFree(visual);
        }
    }
    format.alphaShift = format.alpha ? format.red + format.green + format.blue : 0;
}

// The attributes that list and choose a format; the rest wait for `find`.
// Each glXGetFBConfigAttrib call walks Mesa's list of every config, so the
// visual type, which turns away half of them, is asked first.
bool describe(Display* display, GLXFBConfig config, PixelFormat& format) {
    // A test can make every config's visual one no window format may have.
    const int visualType = seams::callFails("glXGetFBConfigAttrib.visualType")
                               ? GLX_PSEUDO_COLOR
                               : attribute(display, config, GLX_X_VISUAL_TYPE);
    if (visualType != GLX_TRUE_COLOR && visualType != GLX_NONE) return false;
    if (!(attribute(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT)) return false;
    const int drawables = attribute(display, config, GLX_DRAWABLE_TYPE);
    format.config = config;
    format.window = (drawables & GLX_WINDOW_BIT) && visualType == GLX_TRUE_COLOR &&
                    attribute(display, config, GLX_VISUAL_ID) != 0;
    format.pbuffer = (drawables & GLX_PBUFFER_BIT) != 0;
    if (!format.window && !format.pbuffer) return false;
    format.doubleBuffer = attribute(display, config, GLX_DOUBLEBUFFER) != 0;
    format.stereo = attribute(display, config, GLX_STEREO) != 0;
    format.red = attribute(display, config, GLX_RED_SIZE);
    format.green = attribute(display, config, GLX_GREEN_SIZE);
    format.blue = attribute(display, config, GLX_BLUE_SIZE);
    format.alpha = attribute(display, config, GLX_ALPHA_SIZE);
    format.accumRed = attribute(display, config, GLX_ACCUM_RED_SIZE);
    format.accumGreen = attribute(display, config, GLX_ACCUM_GREEN_SIZE);
    format.accumBlue = attribute(display, config, GLX_ACCUM_BLUE_SIZE);
    format.accumAlpha = attribute(display, config, GLX_ACCUM_ALPHA_SIZE);
    format.depth = attribute(display, config, GLX_DEPTH_SIZE);
    format.stencil = attribute(display, config, GLX_STENCIL_SIZE);
    format.auxBuffers = attribute(display, config, GLX_AUX_BUFFERS);
    format.samples = attribute(display, config, GLX_SAMPLES);
    format.slow = attribute(display, config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG;
    format.srgb = attribute(display, config, GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB) != 0;
    format.swapMethod = attribute(display, config, GLX_SWAP_METHOD_OML);
    return true;
}

// What only a described or created format needs: the channel shifts and the pbuffer limits.
void addDetails(Display* display, PixelFormat& format) {
    if (format.pbuffer) {
        format.maxPbufferWidth = attribute(display, format.config, GLX_MAX_PBUFFER_WIDTH);
        format.maxPbufferHeight = attribute(display, format.config, GLX_MAX_PBUFFER_HEIGHT);
        format.maxPbufferPixels = attribute(display, format.config, GLX_MAX_PBUFFER_PIXELS);
    }
    setShifts(display, format);
    format.detailed = true;
}

struct Listing {
    std::vector<PixelFormat> formats;
    int displayable = 0;
};

bool serverHasGLX(Display* display) {
    int opcode = 0, firstEvent = 0, firstError = 0;
    Bool present = False;
    x11::callServer([&] { present = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError); });
    return present;
}

// Without a format for windows the program can only say "Can't Find a
// Suitable PixelFormat."; the cause is said here, once.
void explainNoWindowFormat(Display* display) {
    if (x11::lost()) return;
    if (descriptors::exhausted()) {
        std::fprintf(stderr,
                     "calorith: no file descriptor is left (the limit is %lu), so the OpenGL driver cannot be "
                     "loaded\n",
                     descriptors::limit());
    } else if (!serverHasGLX(display)) {
        std::fputs("calorith: the X server has no GLX extension, so OpenGL cannot draw in its windows\n", stderr);
    } else {
        std::fputs("calorith: the X server's GLX offers no pixel format for a window: no true-colour visual with "
                   "RGBA rendering\n",
                   stderr);
    }
}

// The server's own order within each group, so the numbers stay the same
// from run to run on the same server.
Listing listFormats() {
    Listing listing;
    Display* display = x11::display();
    if (!display) return listing;
    int count = 0;
    GLXFBConfig* configs = nullptr;
    if (!x11::callServer([&] { configs = glXGetFBConfigs(display, DefaultScreen(display), &count); })) return listing;
    std::vector<PixelFormat> described(std::size_t(count > 0 ? count : 0));
    std::vector<bool> usable(described.size());
    const bool answered = x11::callServer([&] {
        for (std::size_t i = 0; i < described.size(); ++i) usable[i] = describe(display, configs[i], described[i]);
    });
    if (configs) XFree(configs);
    if (!answered) return listing;
    for (std::size_t i = 0; i < described.size(); ++i) {
        if (usable[i]) listing.formats.push_back(described[i]);
    }
    std::stable_partition(listing.formats.begin(), listing.formats.end(),
                          [](const PixelFormat& format) { return format.window; });
    for (std::size_t i = 0; i < listing.formats.size(); ++i) {
        listing.formats[i].number = int(i) + 1;
        if (listing.formats[i].window) listing.displayable = int(i) + 1;
    }
    if (listing.displayable == 0) explainNoWindowFormat(display);
    return listing;
}

Listing& listing() {
    static Listing formats = listFormats();
    return formats;
}

}  // namespace

const std::vector<PixelFormat>& all() { return listing().formats; }

const PixelFormat* find(int number) {
    auto& formats = listing().formats;
    if (number < 1 || number > int(formats.size())) return nullptr;
    PixelFormat& format = formats[std::size_t(number - 1)];
    if (format.detailed) return &format;
    // Read on first use, so the server may have gone since the listing.
    Display* display = x11::display();
    if (!display || !x11::callServer([&] { addDetails(display, format); })) return nullptr;
    return &format;
}

int displayableCount() { return listing().displayable; }

}  // namespace pixelFormats
