#include "tests/support/gtest_xlib.h"

#include "gl_test_window.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/linux/wgl/pixel_formats.h"

namespace {

using gltest::request;
using gltest::TestWindow;

const DWORD windowFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
const DWORD doubleBuffered = windowFlags | PFD_DOUBLEBUFFER;

class PixelFormats : public ::testing::Test {
protected:
    void SetUp() override { seams::resetAll(); }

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
    ASSERT_GT(format, 0);
    const PIXELFORMATDESCRIPTOR chosen = described(format);
    EXPECT_EQ(chosen.nSize, sizeof chosen);
    EXPECT_EQ(chosen.nVersion, 1);
    EXPECT_EQ(chosen.dwFlags & doubleBuffered, doubleBuffered);
    EXPECT_EQ(chosen.iPixelType, PFD_TYPE_RGBA);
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
    EXPECT_EQ(red | green | blue | alpha, 0xFFFFFFFFu);
    EXPECT_EQ(red & green, 0u);
    EXPECT_EQ(blue & alpha, 0u);
}

struct Choice {
    const char* name;
    PIXELFORMATDESCRIPTOR request;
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
    EXPECT_EQ(chosen.cColorBits, chosen.cRedBits + chosen.cGreenBits + chosen.cBlueBits + chosen.cAlphaBits);
}

INSTANTIATE_TEST_SUITE_P(Requests, PixelFormatChoice, ::testing::ValuesIn(choices),
                         [](const ::testing::TestParamInfo<Choice>& info) { return info.param.name; });

TEST_F(PixelFormats, RequestsNoFormatCanMeetFindNothing) {
    PIXELFORMATDESCRIPTOR colourIndex = request(8, 0, 0, 0);
    colourIndex.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(ChoosePixelFormat(&surface.dc, &colourIndex), 0);
    const PIXELFORMATDESCRIPTOR bitmap = request(32, 8, 24, 8, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL);
    EXPECT_EQ(ChoosePixelFormat(&surface.dc, &bitmap), 0);
    EXPECT_EQ(ChoosePixelFormat(&surface.dc, nullptr), 0);
    const PIXELFORMATDESCRIPTOR wanted = gltest::systemRequest();
    EXPECT_EQ(ChoosePixelFormat(nullptr, &wanted), 0);
}

TEST_F(PixelFormats, DescribeCountsTheWindowFormatsAndRefusesOthers) {
    const int count = DescribePixelFormat(&surface.dc, 1, 0, nullptr);
    ASSERT_GT(count, 0);
    EXPECT_EQ(count, pixelFormats::displayableCount());
    PIXELFORMATDESCRIPTOR descriptor = {};
    EXPECT_EQ(DescribePixelFormat(&surface.dc, 0, sizeof descriptor, &descriptor), 0);
    EXPECT_EQ(DescribePixelFormat(&surface.dc, count + 1, sizeof descriptor, &descriptor), 0);
    EXPECT_EQ(DescribePixelFormat(nullptr, 1, sizeof descriptor, &descriptor), 0);
    // A short buffer gets only what fits.
    PIXELFORMATDESCRIPTOR partial;
    std::memset(&partial, 0xAB, sizeof partial);
    EXPECT_EQ(DescribePixelFormat(&surface.dc, 1, 4, &partial), count);
    EXPECT_EQ(partial.nSize, sizeof partial);
    EXPECT_EQ(partial.dwFlags, 0xABABABABu);
}

TEST_F(PixelFormats, EveryDescribedFormatIsAnOpenGLWindowFormat) {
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
        EXPECT_EQ(formats[i].number, int(i) + 1);
        EXPECT_EQ(formats[i].window, formats[i].number <= pixelFormats::displayableCount());
        EXPECT_TRUE(formats[i].window || formats[i].pbuffer);
    }
    EXPECT_EQ(pixelFormats::find(0), nullptr);
    EXPECT_EQ(pixelFormats::find(int(formats.size()) + 1), nullptr);
}

}  // namespace
