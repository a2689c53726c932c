// WGL_ARB_pixel_format over the numbered formats: attribute queries and the
// attribute-list choice that pbuffers are made with.
#include "platform/linux/handles.h"
#include "platform/linux/last_error.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "platform/linux/wgl/wgl_extensions.h"
#include "platform/win32_api/wgl_arb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using pixelFormats::PixelFormat;

// flag: booleans that must agree; value: enums that must be equal;
// minimum: counts that must be reached.
enum class Match { flag, value, minimum, ignored, queryOnly };

// One line of the attribute table. An attribute with no entry is refused in queries and requests
// alike, while an ignored one is accepted in a request and then constrains nothing.
struct Rule {
    int attribute;
    Match match;
};

// The table is both the list of known attributes and the way each is compared. Queries only check
// that an entry exists; the choice also reads its match. A flag for something valueOf reports as
// 0, such as drawing to bitmaps, still filters: asking for it with TRUE matches no format, asking
// with FALSE matches them all.
const Rule rules[] = {
    {WGL_NUMBER_PIXEL_FORMATS_ARB, Match::ignored},
    {WGL_DRAW_TO_WINDOW_ARB, Match::flag},
    {WGL_DRAW_TO_BITMAP_ARB, Match::flag},
    {WGL_ACCELERATION_ARB, Match::value},
    {WGL_NEED_PALETTE_ARB, Match::flag},
    {WGL_NEED_SYSTEM_PALETTE_ARB, Match::flag},
    {WGL_SWAP_LAYER_BUFFERS_ARB, Match::flag},
    {WGL_SWAP_METHOD_ARB, Match::value},
    {WGL_NUMBER_OVERLAYS_ARB, Match::minimum},
    {WGL_NUMBER_UNDERLAYS_ARB, Match::minimum},
    {WGL_TRANSPARENT_ARB, Match::ignored},
    {WGL_TRANSPARENT_RED_VALUE_ARB, Match::ignored},
    {WGL_TRANSPARENT_GREEN_VALUE_ARB, Match::ignored},
    {WGL_TRANSPARENT_BLUE_VALUE_ARB, Match::ignored},
    {WGL_TRANSPARENT_ALPHA_VALUE_ARB, Match::ignored},
    {WGL_TRANSPARENT_INDEX_VALUE_ARB, Match::ignored},
    {WGL_SHARE_DEPTH_ARB, Match::flag},
    {WGL_SHARE_STENCIL_ARB, Match::flag},
    {WGL_SHARE_ACCUM_ARB, Match::flag},
    {WGL_SUPPORT_GDI_ARB, Match::flag},
    {WGL_SUPPORT_OPENGL_ARB, Match::flag},
    {WGL_DOUBLE_BUFFER_ARB, Match::flag},
    {WGL_STEREO_ARB, Match::flag},
    {WGL_PIXEL_TYPE_ARB, Match::value},
    {WGL_COLOR_BITS_ARB, Match::minimum},
    {WGL_RED_BITS_ARB, Match::minimum},
    {WGL_RED_SHIFT_ARB, Match::ignored},
    {WGL_GREEN_BITS_ARB, Match::minimum},
    {WGL_GREEN_SHIFT_ARB, Match::ignored},
    {WGL_BLUE_BITS_ARB, Match::minimum},
    {WGL_BLUE_SHIFT_ARB, Match::ignored},
    {WGL_ALPHA_BITS_ARB, Match::minimum},
    {WGL_ALPHA_SHIFT_ARB, Match::ignored},
    {WGL_ACCUM_BITS_ARB, Match::minimum},
    {WGL_ACCUM_RED_BITS_ARB, Match::minimum},
    {WGL_ACCUM_GREEN_BITS_ARB, Match::minimum},
    {WGL_ACCUM_BLUE_BITS_ARB, Match::minimum},
    {WGL_ACCUM_ALPHA_BITS_ARB, Match::minimum},
    {WGL_DEPTH_BITS_ARB, Match::minimum},
    {WGL_STENCIL_BITS_ARB, Match::minimum},
    {WGL_AUX_BUFFERS_ARB, Match::minimum},
    {WGL_DRAW_TO_PBUFFER_ARB, Match::flag},
    {WGL_MAX_PBUFFER_PIXELS_ARB, Match::queryOnly},
    {WGL_MAX_PBUFFER_WIDTH_ARB, Match::queryOnly},
    {WGL_MAX_PBUFFER_HEIGHT_ARB, Match::queryOnly},
};

// These four are grouped because ruleFor makes them unknown together when pbuffers are not
// offered.
bool pbufferAttribute(int attribute) {
    return attribute == WGL_DRAW_TO_PBUFFER_ARB || attribute == WGL_MAX_PBUFFER_PIXELS_ARB ||
           attribute == WGL_MAX_PBUFFER_WIDTH_ARB || attribute == WGL_MAX_PBUFFER_HEIGHT_ARB;
}

// The rule for an attribute the layer knows, or null. The pbuffer
// attributes exist only while WGL_ARB_pbuffer is offered.
const Rule* ruleFor(int attribute) {
    if (pbufferAttribute(attribute) && !wglArb::extensionOffered("WGL_ARB_pbuffer")) return nullptr;
    for (const Rule& rule : rules) {
        if (rule.attribute == attribute) return &rule;
    }
    return nullptr;
}

// A single-buffered format has nothing to swap, so its method is undefined whatever GLX recorded.
// GLX values other than exchange and copy also come out as undefined.
int swapMethod(const PixelFormat& format) {
    if (!format.doubleBuffer) return WGL_SWAP_UNDEFINED_ARB;
    if (format.swapMethod == GLX_SWAP_EXCHANGE_OML) return WGL_SWAP_EXCHANGE_ARB;
    if (format.swapMethod == GLX_SWAP_COPY_OML) return WGL_SWAP_COPY_ARB;
    return WGL_SWAP_UNDEFINED_ARB;
}

// Queries, matching and ranking all read a format through this function, so what a program is told
// about a format is also what its requests are judged by. Booleans come back as 0 or 1.
int valueOf(const PixelFormat& format, int attribute) {
    switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
        return int(pixelFormats::all().size());
    case WGL_DRAW_TO_WINDOW_ARB:
        return format.window;
    // The same answer for every format. Acceleration is compared for equality, so a request for
    // any other kind finds nothing.
    case WGL_ACCELERATION_ARB:
        return WGL_FULL_ACCELERATION_ARB;
    case WGL_SWAP_METHOD_ARB:
        return swapMethod(format);
    // Constant for every format. These are flags, so a request that gives one of them as 0 matches
    // no format.
    case WGL_SHARE_DEPTH_ARB:
    case WGL_SHARE_STENCIL_ARB:
    case WGL_SHARE_ACCUM_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
        return TRUE;
    case WGL_DOUBLE_BUFFER_ARB:
        return format.doubleBuffer;
    case WGL_STEREO_ARB:
        return format.stereo;
    case WGL_PIXEL_TYPE_ARB:
        return WGL_TYPE_RGBA_ARB;
    case WGL_COLOR_BITS_ARB:
        return format.colorBits();
    case WGL_RED_BITS_ARB:
        return format.red;
    case WGL_RED_SHIFT_ARB:
        return format.redShift;
    case WGL_GREEN_BITS_ARB:
        return format.green;
    case WGL_GREEN_SHIFT_ARB:
        return format.greenShift;
    case WGL_BLUE_BITS_ARB:
        return format.blue;
    case WGL_BLUE_SHIFT_ARB:
        return format.blueShift;
    case WGL_ALPHA_BITS_ARB:
        return format.alpha;
    case WGL_ALPHA_SHIFT_ARB:
        return format.alphaShift;
    case WGL_ACCUM_BITS_ARB:
        return format.accumBits();
    case WGL_ACCUM_RED_BITS_ARB:
        return format.accumRed;
    case WGL_ACCUM_GREEN_BITS_ARB:
        return format.accumGreen;
    case WGL_ACCUM_BLUE_BITS_ARB:
        return format.accumBlue;
    case WGL_ACCUM_ALPHA_BITS_ARB:
        return format.accumAlpha;
    case WGL_DEPTH_BITS_ARB:
        return format.depth;
    case WGL_STENCIL_BITS_ARB:
        return format.stencil;
    case WGL_AUX_BUFFERS_ARB:
        return format.auxBuffers;
    case WGL_DRAW_TO_PBUFFER_ARB:
        return format.pbuffer;
    // The limits read as 0 on a format that cannot make pbuffers, whatever its record holds.
    case WGL_MAX_PBUFFER_PIXELS_ARB:
        return format.pbuffer ? format.maxPbufferPixels : 0;
    case WGL_MAX_PBUFFER_WIDTH_ARB:
        return format.pbuffer ? format.maxPbufferWidth : 0;
    case WGL_MAX_PBUFFER_HEIGHT_ARB:
        return format.pbuffer ? format.maxPbufferHeight : 0;
    default:
        return 0;  // bitmaps, palettes, GDI, layers, transparency: none here
    }
}

// Shared by the int and float queries, which differ only in the type stored. Values are written as
// the loop goes, so when a later attribute is refused, the entries before it have already been
// filled in.
template <typename Value>
BOOL queryAttributes(HDC dc, int number, int layerPlane, UINT count, const int* attributes, Value* values) {
    if (!dc) return failWith(ERROR_DC_NOT_FOUND, FALSE);
    // Null arrays are accepted when count is 0, since nothing is then read or written.
    if (layerPlane != 0 || (count && (!attributes || !values))) return failWith(ERROR_INVALID_DATA, FALSE);
    // A number that names no format is not an error yet: the loop fails on it only once an
    // attribute needs the format.
    const PixelFormat* format = pixelFormats::find(number);
    for (UINT i = 0; i < count; ++i) {
        if (!ruleFor(attributes[i])) return failWith(ERROR_INVALID_DATA, FALSE);
        // The number of formats belongs to no single format, so it is answered before the format
        // is checked. A program can therefore ask for it with a number that does not exist, to
        // learn how far the numbering goes.
        if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
            values[i] = Value(pixelFormats::all().size());
            continue;
        }
        if (!format) return failWith(ERROR_INVALID_PIXEL_FORMAT, FALSE);
        values[i] = Value(valueOf(*format, attributes[i]));
    }
    return TRUE;
}

typedef std::vector<std::pair<int, int>> Request;

// Reads both attribute lists into one request; false on an unknown or
// query-only attribute.
bool readRequest(const int* intList, const float* floatList, Request& request) {
    // Each list is pairs of attribute and value, ended by a zero in the attribute's place. A zero
    // value does not end it, and a null list reads as empty.
    for (const int* item = intList; item && item[0] != 0; item += 2) request.emplace_back(item[0], item[1]);
    // Float pairs are rounded to the nearest integer, so 24.0f becomes 24 and 7.5f becomes 8, and
    // from here on both lists are compared alike.
    for (const float* item = floatList; item && item[0] != 0.0f; item += 2)
        request.emplace_back(int(std::lround(item[0])), int(std::lround(item[1])));
    // This check is what lets matches and rank use the result of ruleFor without testing it for
    // null. They must only be given a request that passed here.
    for (const auto& wanted : request) {
        const Rule* rule = ruleFor(wanted.first);
        if (!rule || rule->match == Match::queryOnly) return false;
    }
    return true;
}

// Every pair must hold, so an empty request matches every format and repeated attributes add up:
// depth 16 and depth 24 together mean at least 24, while two different values for an equality
// attribute match nothing.
bool matches(const PixelFormat& format, const Request& request) {
    for (const auto& wanted : request) {
        const Match match = ruleFor(wanted.first)->match;
        const int actual = valueOf(format, wanted.first);
        // Flags are compared as truth values, so a request of 5 agrees with a format's 1.
        if (match == Match::flag && (actual != 0) != (wanted.second != 0)) return false;
        if (match == Match::value && actual != wanted.second) return false;
        if (match == Match::minimum && actual < wanted.second) return false;
    }
    return true;
}

// Tells whether the attribute was named at all, even with the value 0.
bool requested(const Request& request, int attribute) {
    return std::any_of(request.begin(), request.end(),
                       [attribute](const std::pair<int, int>& wanted) { return wanted.first == attribute; });
}

// Lower is better. Double-buffered formats come first whatever was asked:
// flushing a single-buffered pbuffer raises BadMatch on Mesa's llvmpipe.
typedef std::array<int, 8> Rank;

// Ranks compare entry by entry from the left, so a later entry counts only when all earlier ones
// are equal. The format number comes last and settles any remaining tie in favour of the lower
// number.
Rank rank(const PixelFormat& format, const Request& request) {
    // Sums how far the format exceeds each minimum asked for. With depth 16 and stencil 0 asked, a
    // format with depth 24 and stencil 8 scores 8 + 8 = 16, and one with exactly 16 and 0 scores
    // 0. The format must already match, or a shortfall would subtract and make it look better.
    int excess = 0;
    for (const auto& wanted : request) {
        if (ruleFor(wanted.first)->match == Match::minimum) excess += valueOf(format, wanted.first) - wanted.second;
    }
    // Naming any one accumulation attribute counts as asking for the buffer; its surplus is then
    // measured in excess, for the attributes named, and not again below.
    const bool accumAsked = requested(request, WGL_ACCUM_BITS_ARB) || requested(request, WGL_ACCUM_RED_BITS_ARB) ||
                            requested(request, WGL_ACCUM_GREEN_BITS_ARB) ||
                            requested(request, WGL_ACCUM_BLUE_BITS_ARB) || requested(request, WGL_ACCUM_ALPHA_BITS_ARB);
    // Accumulation bits and auxiliary buffers nobody mentioned count against a format, so a plain
    // one wins over one that carries them unasked.
    const int unaskedExtras =
        (accumAsked ? 0 : format.accumBits()) + (requested(request, WGL_AUX_BUFFERS_ARB) ? 0 : format.auxBuffers);
    return Rank{{format.doubleBuffer ? 0 : 1, excess, format.deepColor() ? 1 : 0, unaskedExtras, format.samples,
                 format.slow ? 1 : 0, format.srgb ? 1 : 0, format.number}};
}

// The GLX attributes with the same meaning as those asked, for narrowing the
// search: every format that matches the request meets them.
std::vector<int> inGlxTerms(const Request& request) {
    // GLX treats these sizes as minimums too, so they carry over directly. The totals for colour
    // and accumulation bits have no entry here and are left to matches.
    static const std::pair<int, int> counts[] = {{WGL_RED_BITS_ARB, GLX_RED_SIZE},
                                                 {WGL_GREEN_BITS_ARB, GLX_GREEN_SIZE},
                                                 {WGL_BLUE_BITS_ARB, GLX_BLUE_SIZE},
                                                 {WGL_ALPHA_BITS_ARB, GLX_ALPHA_SIZE},
                                                 {WGL_DEPTH_BITS_ARB, GLX_DEPTH_SIZE},
                                                 {WGL_STENCIL_BITS_ARB, GLX_STENCIL_SIZE},
                                                 {WGL_AUX_BUFFERS_ARB, GLX_AUX_BUFFERS},
                                                 {WGL_ACCUM_RED_BITS_ARB, GLX_ACCUM_RED_SIZE},
                                                 {WGL_ACCUM_GREEN_BITS_ARB, GLX_ACCUM_GREEN_SIZE},
                                                 {WGL_ACCUM_BLUE_BITS_ARB, GLX_ACCUM_BLUE_SIZE},
                                                 {WGL_ACCUM_ALPHA_BITS_ARB, GLX_ACCUM_ALPHA_SIZE}};
    // Only drawable kinds asked for with a nonzero value are collected. The GLX mask can demand a
    // kind but not forbid one, so a request for formats without it is settled later by matches.
    int drawables = 0;
    std::vector<int> attributes = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_X_VISUAL_TYPE, int(GLX_DONT_CARE)};
    for (const auto& wanted : request) {
        if (wanted.first == WGL_DRAW_TO_WINDOW_ARB && wanted.second) drawables |= GLX_WINDOW_BIT;
        if (wanted.first == WGL_DRAW_TO_PBUFFER_ARB && wanted.second) drawables |= GLX_PBUFFER_BIT;
        // Passed on for zero as well, because a zero asks for single-buffered formats and is not
        // the same as leaving the attribute out.
        if (wanted.first == WGL_DOUBLE_BUFFER_ARB)
            attributes.insert(attributes.end(), {GLX_DOUBLEBUFFER, wanted.second ? True : False});
        if (wanted.first == WGL_STEREO_ARB)
            attributes.insert(attributes.end(), {GLX_STEREO, wanted.second ? True : False});
        // A negative minimum is met by every format, so it becomes 0; passed through, -1 would be
        // read as GLX_DONT_CARE.
        for (const auto& count : counts) {
            if (wanted.first == count.first)
                attributes.insert(attributes.end(), {count.second, std::max(0, wanted.second)});
        }
    }
    // Written even when the mask is 0, because GLX assumes the window bit when the attribute is
    // absent and would then drop formats that only make pbuffers.
    attributes.insert(attributes.end(), {GLX_DRAWABLE_TYPE, drawables});
    return attributes;
}

}  // namespace

BOOL WINAPI wglGetPixelFormatAttribivARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                                         int* values) {
    return queryAttributes(dc, format, layerPlane, count, attributes, values);
}

// The same whole numbers as the int query, converted: 24 depth bits arrive as 24.0f.
BOOL WINAPI wglGetPixelFormatAttribfvARB(HDC dc, int format, int layerPlane, UINT count, const int* attributes,
                                         float* values) {
    return queryAttributes(dc, format, layerPlane, count, attributes, values);
}

// Narrows the formats through GLX, checks each candidate against the full request, ranks the
// survivors and reports the best first. Finding nothing is still success, with a count of 0; the
// error returns leave the count untouched.
BOOL WINAPI wglChoosePixelFormatARB(HDC dc, const int* intAttributes, const float* floatAttributes, UINT maxFormats,
                                    int* formats, UINT* formatCount) {
    if (seams::callFails("wglChoosePixelFormatARB")) return FALSE;
    if (!dc) return failWith(ERROR_DC_NOT_FOUND, FALSE);
    if (!formatCount || (maxFormats && !formats)) return failWith(ERROR_INVALID_DATA, FALSE);
    Request request;
    if (!readRequest(intAttributes, floatAttributes, request)) return failWith(ERROR_INVALID_DATA, FALSE);
    // Placed after the argument checks, so a bad call still fails; a good one gets the answer of a
    // request that nothing matches.
    if (seams::callFails("wglChoosePixelFormatARB.noMatch")) {
        *formatCount = 0;
        return TRUE;
    }
    std::vector<int> candidates;
    // When the search gives no answer, every format becomes a candidate. Numbers start at 1, so
    // three formats give 1, 2 and 3. The result is still filtered, because the loop below tests
    // each candidate in full.
    if (!pixelFormats::offered(inGlxTerms(request), candidates)) {
        candidates.resize(pixelFormats::all().size());
        for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i] = int(i) + 1;
    }
    std::vector<std::pair<Rank, int>> found;
    for (int number : candidates) {
        const PixelFormat* format = pixelFormats::find(number);
        // The match has to be tested first, since rank relies on every minimum being met.
        if (format && matches(*format, request)) found.emplace_back(rank(*format, request), number);
    }
    std::sort(found.begin(), found.end());
    // The count covers only the numbers written: with 12 matches and room for 4 it is 4, and with
    // maxFormats 0 it is 0 and the array is not touched.
    const std::size_t reported = std::min<std::size_t>(found.size(), maxFormats);
    for (std::size_t i = 0; i < reported; ++i) formats[i] = found[i].second;
    *formatCount = UINT(reported);
    return TRUE;
}
