/*
 * Checks the numbers by which the WGL layer lists, describes and chooses pixel formats on top of
 * GLX. A request goes in as a PIXELFORMATDESCRIPTOR or an ARB attribute list, a format number
 * comes back, and described() turns that number into a descriptor whose bits are compared with the
 * expected ones. Where no fixed answer can be written down, a second route gives the reference:
 * the listing is rebuilt from GLX attributes, and choices are repeated with glXChooseFBConfig made
 * to fail. The seams are state shared between tests, so the fixtures reset them before a test and
 * after a forced failure.
 */
#include "tests/support/gtest_xlib.h"

#include "gl_test_window.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "platform/win32_api/wgl_arb.h"
#include "platform/linux/x11/connection.h"

#include <algorithm>
#include <vector>

namespace {

using gltest::request;
using gltest::TestWindow;

// Serves both as the flags of a request and as the mask that a described format is checked
// against.
const DWORD windowFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
// Contains windowFlags, so one masked comparison with it checks all three bits.
const DWORD doubleBuffered = windowFlags | PFD_DOUBLEBUFFER;

class PixelFormats : public ::testing::Test {
protected:
    // A call still set to fail from an earlier test would change which formats are chosen here.
    void SetUp() override { seams::resetAll(); }

    // DescribePixelFormat answers with the number of window formats, not with the format or TRUE,
    // so that count is the sign of success. The descriptor starts zeroed: after a refused call the
    // caller compares zeros, not leftover stack contents.
    PIXELFORMATDESCRIPTOR described(int format) {
        PIXELFORMATDESCRIPTOR descriptor = {};
        EXPECT_EQ(DescribePixelFormat(&surface.dc, format, sizeof descriptor, &descriptor),
                  pixelFormats::displayableCount());
        return descriptor;
    }

    TestWindow surface;
};

TEST_F(PixelFormats, TheProgramsRequestGets8888With24DepthAnd8StencilDoubleBuffered) {
    const PIXELFORMATDESCRIPTOR wanted = gltest::systemRequest();
    const int format = ChoosePixelFormat(&surface.dc, &wanted);
    // Zero means that no format was found, and described() would then fail for a reason that hides
    // the real one.
    ASSERT_GT(format, 0);
    const PIXELFORMATDESCRIPTOR chosen = described(format);
    EXPECT_EQ(chosen.nSize, sizeof chosen);
    EXPECT_EQ(chosen.nVersion, 1);
    // Masked, because the format may carry further flags beyond the three asked for.
    EXPECT_EQ(chosen.dwFlags & doubleBuffered, doubleBuffered);
    EXPECT_EQ(chosen.iPixelType, PFD_TYPE_RGBA);
    // Alpha is counted in: 8 + 8 + 8 + 8 = 32.
    EXPECT_EQ(chosen.cColorBits, 32);
    EXPECT_EQ(chosen.cRedBits, 8);
    EXPECT_EQ(chosen.cGreenBits, 8);
    EXPECT_EQ(chosen.cBlueBits, 8);
    EXPECT_EQ(chosen.cAlphaBits, 8);
    EXPECT_EQ(chosen.cDepthBits, 24);
    EXPECT_EQ(chosen.cStencilBits, 8);
    EXPECT_EQ(chosen.cAccumBits, 0);
    EXPECT_EQ(chosen.cAuxBuffers, 0);
    // The shifts place the channels without overlap in 32 bits.
    const unsigned red = 0xFFu << chosen.cRedShift, green = 0xFFu << chosen.cGreenShift;
    const unsigned blue = 0xFFu << chosen.cBlueShift, alpha = 0xFFu << chosen.cAlphaShift;
    // Four masks of 8 bits can fill 32 bits only if none overlaps another. Shifts of 16, 8, 0 and
    // 24 pass; with two equal shifts at least 8 bits would stay clear.
    EXPECT_EQ(red | green | blue | alpha, 0xFFFFFFFFu);
    EXPECT_EQ(red & green, 0u);
    EXPECT_EQ(blue & alpha, 0u);
}

// One request and the channel sizes and buffering that the chosen format must have.
struct Choice {
    // Becomes part of the test's name, so it must be unique among the rows and made of characters
    // that gtest accepts.
    const char* name;
    // Built by request() from colour, alpha, depth and stencil bits, in that order, with the flags
    // as an optional fifth argument.
    PIXELFORMATDESCRIPTOR request;
    // What the chosen format has, which can be more than was asked: a request for 16 colour bits
    // expects 8, 8 and 8.
    int red, green, blue, alpha, depth, stencil;
    bool doubleBuffer;
};

// Bit counts are met exactly where llvmpipe has them, else by the closest
// larger ones.
const Choice choices[] = {
    {"system", request(32, 8, 24, 8), 8, 8, 8, 8, 24, 8, true},
    {"noAlpha24", request(24, 0, 16, 0), 8, 8, 8, 0, 16, 0, true},
    {"depth16", request(32, 8, 16, 0), 8, 8, 8, 8, 16, 0, true},
    {"colour16GetsClosestLarger", request(16, 0, 0, 0), 8, 8, 8, 0, 0, 0, true},
    {"stencilOnlyComesWithDepth", request(32, 8, 0, 8), 8, 8, 8, 8, 24, 8, true},
    {"depth32", request(32, 8, 32, 0), 8, 8, 8, 8, 32, 0, true},
    {"singleBuffered", request(32, 8, 24, 8, windowFlags), 8, 8, 8, 8, 24, 8, false},
    {"bufferingDontCare", request(32, 8, 24, 8, windowFlags | 0x40000000), 8, 8, 8, 8, 24, 8, false},
};

// Adds the parameter to the existing fixture through WithParamInterface, since PixelFormats is
// already a Test and TestWithParam would bring in a second one.
class PixelFormatChoice : public PixelFormats, public ::testing::WithParamInterface<Choice> {};

TEST_P(PixelFormatChoice, GetsTheClosestFormat) {
    const Choice& choice = GetParam();
    const int format = ChoosePixelFormat(&surface.dc, &choice.request);
    ASSERT_GT(format, 0);
    const PIXELFORMATDESCRIPTOR chosen = described(format);
    EXPECT_EQ(chosen.cRedBits, choice.red);
    EXPECT_EQ(chosen.cGreenBits, choice.green);
    EXPECT_EQ(chosen.cBlueBits, choice.blue);
    EXPECT_EQ(chosen.cAlphaBits, choice.alpha);
    EXPECT_EQ(chosen.cDepthBits, choice.depth);
    EXPECT_EQ(chosen.cStencilBits, choice.stencil);
    EXPECT_EQ((chosen.dwFlags & PFD_DOUBLEBUFFER) != 0, choice.doubleBuffer);
    // The total must follow from the format's own channels, not from the request: the row asking
    // for 16 colour bits gets 8 + 8 + 8 + 0 = 24.
    EXPECT_EQ(chosen.cColorBits, chosen.cRedBits + chosen.cGreenBits + chosen.cBlueBits + chosen.cAlphaBits);
}

INSTANTIATE_TEST_SUITE_P(Requests, PixelFormatChoice, ::testing::ValuesIn(choices),
                         [](const ::testing::TestParamInfo<Choice>& info) { return info.param.name; });

TEST_F(PixelFormats, RequestsNoFormatCanMeetFindNothing) {
    PIXELFORMATDESCRIPTOR colourIndex = request(8, 0, 0, 0);
    // Only the pixel type rules this request out, as the listing holds nothing but RGBA formats.
    colourIndex.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(&surface.dc, &colourIndex), 0);
    // Lacks PFD_DRAW_TO_WINDOW and asks for a bitmap instead, which none of the formats offers.
    const PIXELFORMATDESCRIPTOR bitmap = request(32, 8, 24, 8, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL);
    EXPECT_EQ(ChoosePixelFormat(&surface.dc, &bitmap), 0);
    EXPECT_EQ(ChoosePixelFormat(&surface.dc, nullptr), 0);
    const PIXELFORMATDESCRIPTOR wanted = gltest::systemRequest();
    EXPECT_EQ(ChoosePixelFormat(nullptr, &wanted), 0);
}

TEST_F(PixelFormats, DescribeCountsTheWindowFormatsAndRefusesOthers) {
    // With size 0 and no descriptor the call is a pure count query, and nothing is written.
    const int count = DescribePixelFormat(&surface.dc, 1, 0, nullptr);
    ASSERT_GT(count, 0);
    EXPECT_EQ(count, pixelFormats::displayableCount());
    PIXELFORMATDESCRIPTOR descriptor = {};
    // Numbers start at 1, so 0 and count + 1 are the nearest invalid ones on either side. The
    // second is refused even if the listing goes on there with formats for pbuffers only.
    EXPECT_EQ(DescribePixelFormat(&surface.dc, 0, sizeof descriptor, &descriptor), 0);
    EXPECT_EQ(DescribePixelFormat(&surface.dc, count + 1, sizeof descriptor, &descriptor), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 1, sizeof descriptor, &descriptor), 0);
    // A short buffer gets only what fits.
    PIXELFORMATDESCRIPTOR partial;
    // A known pattern in every byte shows afterwards which bytes the call left alone.
    std::memset(&partial, 0xAB, sizeof partial);
    // Four bytes hold just nSize and nVersion, two bytes each, so dwFlags at offset 4 is the first
    // field that must stay untouched. nSize still reports the full structure, not the 4 bytes
    // passed in.
    EXPECT_EQ(DescribePixelFormat(&surface.dc, 1, 4, &partial), count);
    EXPECT_EQ(partial.nSize, sizeof partial);
    EXPECT_EQ(partial.dwFlags, 0xABABABABu);
}

TEST_F(PixelFormats, EveryDescribedFormatIsAnOpenGLWindowFormat) {
    // Runs from 1 up to and including the count, because format numbers are one-based.
    for (int format = 1; format <= pixelFormats::displayableCount(); ++format) {
        const PIXELFORMATDESCRIPTOR descriptor = described(format);
        EXPECT_EQ(descriptor.dwFlags & windowFlags, windowFlags) << "format " << format;
        EXPECT_EQ(descriptor.iPixelType, PFD_TYPE_RGBA) << "format " << format;
        EXPECT_GT(descriptor.cRedBits, 0) << "format " << format;
    }
}

TEST_F(PixelFormats, NumbersAreOneBasedAndWindowFormatsComeFirst) {
    const auto& formats = pixelFormats::all();
    ASSERT_FALSE(formats.empty());
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // A format's number is its index plus one, so reordering the listing renumbers the
        // formats.
        EXPECT_EQ(formats[i].number, int(i) + 1);
        // Ties the flag to the position in both directions: with 3 window formats, numbers 1 to 3
        // have the flag and number 4 onwards must not.
        EXPECT_EQ(formats[i].window, formats[i].number <= pixelFormats::displayableCount());
        EXPECT_TRUE(formats[i].window || formats[i].pbuffer);
    }
    EXPECT_EQ(pixelFormats::find(0), nullptr);
    EXPECT_EQ(pixelFormats::find(int(formats.size()) + 1), nullptr);
}

// The listing from every config's own attributes, as a reference: RGBA,
// and a window with a TrueColor visual or a pbuffer of a TrueColor or
// visual-less config; window formats first, each group in the server's order.
struct Listed {
    // A handle compared by value, which works because both listings take their configs from GLX in
    // this same process.
    GLXFBConfig config;
    bool window, pbuffer;
    // Comparing two vectors with this also compares their order, and with it the numbering.
    bool operator==(const Listed& other) const {
        return config == other.config && window == other.window && pbuffer == other.pbuffer;
    }
};

// The status is ignored, so a failed query reads as 0. That is neither GLX_TRUE_COLOR nor GLX_NONE
// and has no drawable or render bits, so such a config drops out of the reference listing.
int attributeOf(Display* display, GLXFBConfig config, int name) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

std::vector<Listed> listingByEveryAttribute() {
    Display* display = x11::display();
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
    std::vector<Listed> listed;
    for (int i = 0; i < count; ++i) {
        const int visualType = attributeOf(display, configs[i], GLX_X_VISUAL_TYPE);
        const int drawables = attributeOf(display, configs[i], GLX_DRAWABLE_TYPE);
        if (visualType != GLX_TRUE_COLOR && visualType != GLX_NONE) continue;
        if (!(attributeOf(display, configs[i], GLX_RENDER_TYPE) & GLX_RGBA_BIT)) continue;
        // A window needs all three: the drawable bit, a TrueColor visual and a visual ID. A config
        // without a visual can still be listed for pbuffers.
        const bool window = (drawables & GLX_WINDOW_BIT) && visualType == GLX_TRUE_COLOR &&
                            attributeOf(display, configs[i], GLX_VISUAL_ID) != 0;
        const bool pbuffer = (drawables & GLX_PBUFFER_BIT) != 0;
        if (window || pbuffer) listed.push_back({configs[i], window, pbuffer});
    }
    // Frees the array only; the config handles copied into the list stay usable.
    if (configs) XFree(configs);
    // Must be the stable form, as the server's order within each group is part of what is
    // compared. Configs A, B, C, D of which A and C are for windows become A, C, B, D.
    std::stable_partition(listed.begin(), listed.end(), [](const Listed& each) { return each.window; });
    return listed;
}

TEST_F(PixelFormats, TheListingIsTheOneEveryConfigsOwnAttributesGive) {
    std::vector<Listed> listed;
    for (const auto& format : pixelFormats::all()) listed.push_back({format.config, format.window, format.pbuffer});
    const std::vector<Listed> expected = listingByEveryAttribute();
    // Two empty listings would be equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(listed == expected) << listed.size() << " formats listed, " << expected.size() << " expected";
}

// Choices made among the formats glXChooseFBConfig offers against those
// made by looking at every format (glXChooseFBConfig made to fail), over a
// grid of requests around what drivers offer.
class ChoiceAmongOffered : public PixelFormats {
protected:
    void TearDown() override { seams::resetAll(); }

    // Returns the choice made with glXChooseFBConfig working and stores the one made with it
    // failing in byEveryFormat. The seams are reset on both sides, so neither the first choice nor
    // the next caller sees the failure.
    int chooseBothWays(const PIXELFORMATDESCRIPTOR& wanted, int& byEveryFormat) {
        seams::resetAll();
        const int offered = ChoosePixelFormat(&surface.dc, &wanted);
        seams::failCall("glXChooseFBConfig");
        byEveryFormat = ChoosePixelFormat(&surface.dc, &wanted);
        seams::resetAll();
        return offered;
    }

    // The attributes must already end with a zero, because the call gets no length. The buffer has
    // room for every listed format, so no match is cut off, and resizing to the returned count
    // drops the unused tail.
    std::vector<int> chosenByArb(const std::vector<int>& attributes) {
        std::vector<int> formats(pixelFormats::all().size());
        UINT count = 0;
        EXPECT_TRUE(wglChoosePixelFormatARB(&surface.dc, attributes.data(), nullptr, UINT(formats.size()),
                                            formats.data(), &count));
        formats.resize(count);
        return formats;
    }
};

TEST_F(ChoiceAmongOffered, ChoosePixelFormatPicksWhatLookingAtEveryFormatPicks) {
    const DWORD flagSets[] = {doubleBuffered, windowFlags, windowFlags | 0x40000000, doubleBuffered | PFD_STEREO,
                              doubleBuffered | PFD_STEREO | 0x80000000};
    int requests = 0;
    for (DWORD flags : flagSets) {
        for (int colour : {0, 16, 24, 32, 48}) {
            for (int alpha : {0, 8, 16}) {
                for (int depth : {0, 16, 24, 32}) {
                    for (int stencil : {0, 8, 16}) {
                        for (int accumAndAux : {0, 1}) {
                            PIXELFORMATDESCRIPTOR wanted = request(colour, alpha, depth, stencil, flags);
                            // Accumulation and auxiliary buffers vary together, as 0 and 0 or 64
                            // and 2, which doubles the grid instead of quadrupling it.
                            wanted.cAccumBits = BYTE(accumAndAux * 64);
                            wanted.cAuxBuffers = BYTE(accumAndAux * 2);
                            int everyFormat = 0;
                            const int offered = chooseBothWays(wanted, everyFormat);
                            // Stops at the first mismatch, whose message names the whole request.
                            ASSERT_EQ(offered, everyFormat)
                                << "flags " << std::hex << flags << std::dec << ", " << colour << " colour, " << alpha
                                << " alpha, " << depth << " depth, " << stencil << " stencil, accum and aux "
                                << accumAndAux;
                            ++requests;
                        }
                    }
                }
            }
        }
    }
    // 1800 requests, each chosen twice. Proves that no loop was skipped; a value added to a list
    // above needs its factor changed here.
    EXPECT_EQ(requests, 5 * 5 * 3 * 4 * 3 * 2);
}

TEST_F(ChoiceAmongOffered, TheArbChoiceListsWhatLookingAtEveryFormatLists) {
    // Pairs of attribute and value, still without the closing zero. Among them are attributes
    // given twice, a negative size, a depth of 33 bits and an empty list. No row states its
    // result: both ways only have to agree, even on finding nothing.
    const std::vector<std::vector<int>> asks = {
        {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, WGL_COLOR_BITS_ARB, 32, WGL_ALPHA_BITS_ARB, 8,
         WGL_DEPTH_BITS_ARB, 24, WGL_STENCIL_BITS_ARB, 8, WGL_DOUBLE_BUFFER_ARB, 1},
        {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 0},
        {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_RED_BITS_ARB, 8, WGL_GREEN_BITS_ARB, 8,
         WGL_BLUE_BITS_ARB, 8},
        {WGL_DRAW_TO_WINDOW_ARB, 0, WGL_DRAW_TO_PBUFFER_ARB, 1},
        {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_STEREO_ARB, 0, WGL_ACCUM_BITS_ARB, 32, WGL_AUX_BUFFERS_ARB, 1},
        {WGL_ACCUM_RED_BITS_ARB, 16, WGL_ACCUM_ALPHA_BITS_ARB, 16, WGL_DEPTH_BITS_ARB, 16},
        {WGL_STENCIL_BITS_ARB, 8, WGL_STENCIL_BITS_ARB, 0, WGL_ALPHA_BITS_ARB, -3},
        {WGL_DOUBLE_BUFFER_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 0},
        {WGL_DEPTH_BITS_ARB, 33},
        {},
    };
    for (std::size_t i = 0; i < asks.size(); ++i) {
        std::vector<int> attributes = asks[i];
        // Ends the list; the empty row becomes a single zero.
        attributes.push_back(0);
        const std::vector<int> offered = chosenByArb(attributes);
        seams::failCall("glXChooseFBConfig");
        const std::vector<int> everyFormat = chosenByArb(attributes);
        seams::resetAll();
        // Compares the order of the formats too, since callers commonly take the first one.
        EXPECT_EQ(offered, everyFormat) << "request " << i;
    }
}

}  // namespace
