#include "platform/linux/wgl/pixel_formats.h"
#include "platform/linux/x11/server_calls.h"

#include "platform/linux/descriptors.h"
#include "platform/linux/handles.h"
#include "platform/linux/seams/seams.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>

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

// Each glXGetFBConfigAttrib call walks Mesa's list of all configs (840 of
// them here), so the listing asks glXChooseFBConfig for whole groups
// instead, and a format's attributes are read only when it is first found.
void readAttributes(Display* display, PixelFormat& format) {
    const GLXFBConfig config = format.config;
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
    if (format.pbuffer) {
        format.maxPbufferWidth = attribute(display, config, GLX_MAX_PBUFFER_WIDTH);
        format.maxPbufferHeight = attribute(display, config, GLX_MAX_PBUFFER_HEIGHT);
        format.maxPbufferPixels = attribute(display, config, GLX_MAX_PBUFFER_PIXELS);
    }
    setShifts(display, format);
    format.detailed = true;
}

// What puts a config in the listing: RGBA, and either a window with a
// TrueColor visual or a pbuffer of a TrueColor or visual-less config.
struct Kinds {
    bool window = false;
    bool pbuffer = false;
    bool listed() const { return window || pbuffer; }
};

Kinds kindsByAttributes(Display* display, GLXFBConfig config) {
    Kinds kinds;
    const int visualType = attribute(display, config, GLX_X_VISUAL_TYPE);
    if (visualType != GLX_TRUE_COLOR && visualType != GLX_NONE) return kinds;
    if (!(attribute(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT)) return kinds;
    const int drawables = attribute(display, config, GLX_DRAWABLE_TYPE);
    kinds.window =
        (drawables & GLX_WINDOW_BIT) && visualType == GLX_TRUE_COLOR && attribute(display, config, GLX_VISUAL_ID) != 0;
    kinds.pbuffer = (drawables & GLX_PBUFFER_BIT) != 0;
    return kinds;
}

const int dontCare = int(GLX_DONT_CARE);

bool names(const std::vector<int>& attributes, int name) {
    for (std::size_t i = 0; i + 1 < attributes.size(); i += 2) {
        if (attributes[i] == name) return true;
    }
    return false;
}

// The attributes glXChooseFBConfig would otherwise hold to a default.
void addDontCares(std::vector<int>& attributes) {
    for (int name : {GLX_STEREO, GLX_TRANSPARENT_TYPE, GLX_CONFIG_CAVEAT}) {
        if (!names(attributes, name)) attributes.insert(attributes.end(), {name, dontCare});
    }
}

// False when the driver offers none.
bool choose(Display* display, std::vector<int> attributes, std::set<GLXFBConfig>& configs) {
    addDontCares(attributes);
    attributes.push_back(None);
    int count = 0;
    GLXFBConfig* chosen = glXChooseFBConfig(display, DefaultScreen(display), attributes.data(), &count);
    if (!chosen) return false;
    configs.insert(chosen, chosen + std::max(count, 0));
    XFree(chosen);
    return count > 0;
}

struct KindSets {
    std::set<GLXFBConfig> windows, pbuffers;
};

// Three calls in place of four attributes of every config. False when the
// driver offers no window config, which it always does unless it cannot
// be asked.
bool chooseKinds(Display* display, KindSets& sets) {
    const int windowKind[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,  GLX_RGBA_BIT,
                              GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_X_RENDERABLE, True};
    if (!choose(display, {std::begin(windowKind), std::end(windowKind)}, sets.windows)) return false;
    for (int visualType : {GLX_TRUE_COLOR, GLX_NONE}) {
        choose(display,
               {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_X_VISUAL_TYPE, visualType},
               sets.pbuffers);
    }
    return true;
}

struct Listing {
    std::vector<PixelFormat> formats;
    int displayable = 0;
    std::map<GLXFBConfig, int> numbers;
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
    std::vector<PixelFormat> found;
    // A test can take every config for one without a true-colour visual.
    if (seams::callFails("glXGetFBConfigs.noTrueColour")) count = 0;
    const bool answered = x11::callServer([&] {
        KindSets sets;
        const bool chosen = chooseKinds(display, sets);
        for (int i = 0; i < count; ++i) {
            Kinds kinds;
            if (chosen) {
                kinds.window = sets.windows.count(configs[i]) != 0;
                kinds.pbuffer = sets.pbuffers.count(configs[i]) != 0;
            } else {
                kinds = kindsByAttributes(display, configs[i]);
            }
            if (!kinds.listed()) continue;
            PixelFormat format;
            format.config = configs[i];
            format.window = kinds.window;
            format.pbuffer = kinds.pbuffer;
            found.push_back(format);
        }
    });
    if (configs) XFree(configs);
    if (!answered) return listing;
    listing.formats = found;
    std::stable_partition(listing.formats.begin(), listing.formats.end(),
                          [](const PixelFormat& format) { return format.window; });
    for (std::size_t i = 0; i < listing.formats.size(); ++i) {
        PixelFormat& format = listing.formats[i];
        format.number = int(i) + 1;
        if (format.window) listing.displayable = format.number;
        listing.numbers[format.config] = format.number;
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
    if (!display || !x11::callServer([&] { readAttributes(display, format); })) return nullptr;
    return &format;
}

bool offered(const std::vector<int>& glxAttributes, std::vector<int>& numbers) {
    numbers.clear();
    const Listing& formats = listing();
    Display* display = x11::display();
    if (!display || seams::callFails("glXChooseFBConfig")) return false;
    std::set<GLXFBConfig> configs;
    bool any = false;
    if (!x11::callServer([&] { any = choose(display, glxAttributes, configs); }) || !any) return false;
    for (GLXFBConfig config : configs) {
        const auto found = formats.numbers.find(config);
        if (found != formats.numbers.end()) numbers.push_back(found->second);
    }
    std::sort(numbers.begin(), numbers.end());
    return !numbers.empty();
}

int displayableCount() { return listing().displayable; }

}  // namespace pixelFormats
