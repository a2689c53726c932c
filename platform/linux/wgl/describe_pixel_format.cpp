// ChoosePixelFormat and DescribePixelFormat: the PIXELFORMATDESCRIPTOR view
// of the numbered formats.
#include "platform/linux/handles.h"
#include "platform/linux/last_error.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/wgl/pixel_formats.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using pixelFormats::PixelFormat;

// With this bit set, a request's PFD_DOUBLEBUFFER flag neither rules a format out nor affects its
// score; the stereo bit below works the same way.
const DWORD doubleBufferDontCare = 0x40000000;
const DWORD stereoDontCare = 0x80000000;
// ChoosePixelFormat refuses a request that sets either flag, and fill never reports them.
const DWORD unsupportedFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;

// Both helpers stop at 0, so for one count at most one of them is positive: 24 wanted and 16
// present is a shortfall of 8 and an excess of 0.
int shortfall(int wanted, int actual) { return std::max(0, wanted - actual); }
int excess(int wanted, int actual) { return std::max(0, actual - wanted); }

// Applies the hard requirements and leaves the bit counts to score. The buffering test goes one
// way: a request without PFD_DOUBLEBUFFER still accepts a double-buffered format, which is only
// marked down in the score.
bool acceptable(const PixelFormat& format, const PIXELFORMATDESCRIPTOR& request) {
    if (!format.window) return false;
    const DWORD flags = request.dwFlags;
    if ((flags & PFD_DOUBLEBUFFER) && !(flags & doubleBufferDontCare) && !format.doubleBuffer) return false;
    if ((flags & PFD_STEREO) && !(flags & stereoDontCare) && !format.stereo) return false;
    return true;
}

// Lower is better, compared in order: first every bit count the request
// misses, then the bits beyond it, then what it did not ask for.
typedef std::array<int, 16> Score;

// The arrays compare entry by entry, so an earlier entry outweighs everything after it. For 24
// depth bits wanted, a 16-bit format has a shortfall of 8 and loses to an otherwise equal 32-bit
// one, whose 8 extra bits count only in a later entry. The first seven entries must stay the ones
// missesNothing checks. The format number comes last and settles ties in favour of the lower
// number.
Score score(const PixelFormat& format, const PIXELFORMATDESCRIPTOR& request) {
    const DWORD flags = request.dwFlags;
    const bool wantDouble = (flags & PFD_DOUBLEBUFFER) != 0;
    const bool wantStereo = (flags & PFD_STEREO) != 0;
    const bool bufferingMatters = !(flags & doubleBufferDontCare);
    const bool stereoMatters = !(flags & stereoDontCare);
    return Score{{
        shortfall(request.cColorBits, format.colorBits()),
        // 32 colour bits mean 8-8-8-8 on Windows, never 10-10-10-2.
        format.deepColor() ? 1 : 0,
        shortfall(request.cAlphaBits, format.alpha),
        shortfall(request.cDepthBits, format.depth),
        shortfall(request.cStencilBits, format.stencil),
        shortfall(request.cAccumBits, format.accumBits()),
        shortfall(request.cAuxBuffers, format.auxBuffers),
        excess(request.cColorBits, format.colorBits()),
        excess(request.cAlphaBits, format.alpha),
        excess(request.cDepthBits, format.depth),
        excess(request.cStencilBits, format.stencil),
        excess(request.cAccumBits, format.accumBits()) + excess(request.cAuxBuffers, format.auxBuffers),
        bufferingMatters && format.doubleBuffer != wantDouble ? 1 : 0,
        stereoMatters && format.stereo != wantStereo ? 1 : 0,
        format.samples + (format.slow ? 1 : 0) + (format.srgb ? 1 : 0),
        format.number,
    }};
}

// A null format means that nothing was acceptable, and the score then has no meaning.
struct Choice {
    const PixelFormat* format = nullptr;
    Score score{};
};

Choice bestOf(const std::vector<int>& numbers, const PIXELFORMATDESCRIPTOR& request) {
    Choice best;
    for (int number : numbers) {
        const PixelFormat* format = pixelFormats::find(number);
        if (!format || !acceptable(*format, request)) continue;
        const Score candidate = score(*format, request);
        // The first acceptable format is taken whatever its score, since the zeros of the empty
        // Choice would otherwise beat it.
        if (!best.format || candidate < best.score) best = Choice{format, candidate};
    }
    return best;
}

// The score's first entries: the shortfalls and deep colour.
const std::size_t missEntries = 7;

// Reads only the leading entries, so a format with surplus bits or unrequested buffering still
// passes.
bool missesNothing(const Score& score) {
    return std::all_of(score.begin(), score.begin() + missEntries, [](int entry) { return entry == 0; });
}

// The window formats that meet every count the request names in GLX terms
// (colour and accumulation bits, sums there, are left to the score). When
// the best of them misses nothing, it is the best of all formats: every
// format that misses nothing is among them, and each of those scores better
// than any that misses something.
std::vector<int> meetingEveryCount(const PIXELFORMATDESCRIPTOR& request) {
    const DWORD flags = request.dwFlags;
    // GLX_DONT_CARE is an unsigned constant too large for int, which the braced list of int below
    // would refuse without the cast.
    const int dontCare = int(GLX_DONT_CARE);
    // These two conditions have to match those in acceptable: a stricter one here could drop
    // formats it allows, and the shortcut in ChoosePixelFormat might then miss the best one.
    const bool doubleNeeded = (flags & PFD_DOUBLEBUFFER) && !(flags & doubleBufferDontCare);
    const bool stereoNeeded = (flags & PFD_STEREO) && !(flags & stereoDontCare);
    std::vector<int> attributes = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                                   GLX_RENDER_TYPE,   GLX_RGBA_BIT,
                                   GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
                                   GLX_X_RENDERABLE,  True,
                                   GLX_DOUBLEBUFFER,  doubleNeeded ? True : dontCare,
                                   GLX_ALPHA_SIZE,    request.cAlphaBits,
                                   GLX_DEPTH_SIZE,    request.cDepthBits,
                                   GLX_STENCIL_SIZE,  request.cStencilBits,
                                   GLX_AUX_BUFFERS,   request.cAuxBuffers};
    if (stereoNeeded) attributes.insert(attributes.end(), {GLX_STEREO, True});
    return attributes;
}

void fill(const PixelFormat& format, PIXELFORMATDESCRIPTOR& descriptor) {
    // Clearing first gives the fields not set below, such as the layer masks, a defined value of
    // 0.
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (format.doubleBuffer) descriptor.dwFlags |= PFD_DOUBLEBUFFER;
    if (format.stereo) descriptor.dwFlags |= PFD_STEREO;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = BYTE(format.colorBits());
    descriptor.cRedBits = BYTE(format.red);
    descriptor.cRedShift = BYTE(format.redShift);
    descriptor.cGreenBits = BYTE(format.green);
    descriptor.cGreenShift = BYTE(format.greenShift);
    descriptor.cBlueBits = BYTE(format.blue);
    descriptor.cBlueShift = BYTE(format.blueShift);
    descriptor.cAlphaBits = BYTE(format.alpha);
    descriptor.cAlphaShift = BYTE(format.alphaShift);
    descriptor.cAccumBits = BYTE(format.accumBits());
    descriptor.cAccumRedBits = BYTE(format.accumRed);
    descriptor.cAccumGreenBits = BYTE(format.accumGreen);
    descriptor.cAccumBlueBits = BYTE(format.accumBlue);
    descriptor.cAccumAlphaBits = BYTE(format.accumAlpha);
    descriptor.cDepthBits = BYTE(format.depth);
    descriptor.cStencilBits = BYTE(format.stencil);
    descriptor.cAuxBuffers = BYTE(format.auxBuffers);
    descriptor.iLayerType = PFD_MAIN_PLANE;
}

}  // namespace

// Tries a narrowed candidate list first and scores every format only when that list is not
// available or its best entry misses something. Returns a 1-based format number, or 0 when nothing
// fits.
int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (seams::callFails("ChoosePixelFormat")) return 0;
    if (!dc) return failWith(ERROR_INVALID_HANDLE, 0);
    if (!request) return failWith(ERROR_INVALID_PARAMETER, 0);
    if (request->iPixelType != PFD_TYPE_RGBA || (request->dwFlags & unsupportedFlags))
        return failWith(ERROR_INVALID_PIXEL_FORMAT, 0);
    std::vector<int> candidates;
    if (pixelFormats::offered(meetingEveryCount(*request), candidates)) {
        const Choice narrowed = bestOf(candidates, *request);
        // Colour bits are not among the attributes, so a request for 32 can bring back candidates
        // with 24. The shortfall of 8 then rules out the early return, and the full search
        // decides.
        if (narrowed.format && missesNothing(narrowed.score)) return narrowed.format->number;
    }
    std::vector<int> every(pixelFormats::all().size());
    // Format numbers start at 1, so three formats give 1, 2 and 3. Formats that no window can use
    // are listed too and drop out in acceptable.
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = int(i) + 1;
    const Choice best = bestOf(every, *request);
    return best.format ? best.format->number : 0;
}

// Returns the number of formats a window can take, as Windows does; only
// those can be described.
int WINAPI DescribePixelFormat(HDC dc, int number, UINT bytes, PIXELFORMATDESCRIPTOR* descriptor) {
    if (!dc) return failWith(ERROR_INVALID_HANDLE, 0);
    const int count = pixelFormats::displayableCount();
    // A null descriptor asks for the count alone, so the number is not checked.
    if (!descriptor) return count;
    if (number < 1 || number > count) return failWith(ERROR_INVALID_PARAMETER, 0);
    PIXELFORMATDESCRIPTOR described;
    fill(*pixelFormats::find(number), described);
    // The caller's structure may be shorter than the full one. It then receives only the leading
    // bytes, while nSize still gives the full size.
    std::memcpy(descriptor, &described, std::min<std::size_t>(bytes, sizeof described));
    return count;
}
