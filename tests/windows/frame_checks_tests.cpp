// The harness's checks catch what a broken run shows: a good frame passes,
// each fault alone fails it.
#include "frame_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace windows_harness;

// Red falls from 255 at the bottom row; a line of yellow "text" at the top.
Image goodFrame() {
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &image.rgb[(std::size_t(y) * width + x) * 3];
            const bool text = y >= 10 && y < 22 && x >= 8 && x < 200 && (x / 3) % 2 == 0;
            // Without the limits the value would leave the byte's range: the bottom row reaches
            // 255 + 6 = 261, and row 34 starts at 255 - 410 = -155. The x % 7 ripple makes
            // neighbouring columns differ.
            const int red = text ? 255 : std::max(0, 255 - (height - 1 - y) * 2 + x % 7);
            p[0] = static_cast<unsigned char>(std::min(red, 255));
            // Computed from the stored red, after clamping, with the rounding checkFire expects;
            // any other rounding would make the good frame fail.
            p[1] = static_cast<unsigned char>((2 * p[0] * p[0] + 255) / 510);
            p[2] = 0;
        }
    }
    return image;
}

// The single newline after 255 is the one byte parsePpm skips before the pixels.
std::string ppmOf(const Image& image) {
    return "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n" +
           std::string(image.rgb.begin(), image.rgb.end());
}

// As the program saves it: rows bottom first, BGRA.
std::string tgaOf(const Image& image) {
    // A list of chars keeps the zero bytes; a string literal passed as a C string would end at the
    // first one.
    std::string bytes = {0,
                         0,
                         2,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         char(width & 0xFF),
                         char(width >> 8),
                         char(height & 0xFF),
                         char(height >> 8),
                         32,
                         0};
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = image.pixel(x, y);
            bytes += {char(p[2]), char(p[1]), char(p[0]), char(255)};
        }
    }
    return bytes;
}

unsigned char* at(Image& image, int x, int y) { return &image.rgb[(std::size_t(y) * image.width + x) * 3]; }

// One way to spoil a good frame. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct FrameFault {
    const char* name;
    std::function<void(Image&)> apply;
    const char* finding;  // the start of what the check says
};

// checkFire reports only the first broken rule, so each fault has to satisfy the rules tested
// before its own. The faults in the heat, for example, keep valid fire colours and enough yellow
// above row 34.
const FrameFault frameFaults[] = {
    {"BlueInOnePixel", [](Image& image) { at(image, 300, 200)[2] = 1; }, "blue 1 at (300, 200)"},
    {"GreenOffByOne", [](Image& image) { at(image, 5, 239)[1] -= 1; }, "green 254 for red 255 at (5, 239)"},
    {"GreenRoundedDown", [](Image& image) { at(image, 0, 0)[0] = 12, at(image, 0, 0)[1] = 0; },
     "green 0 for red 12 at (0, 0)"},
    {"NoText",
     [](Image& image) {
         // Black is a valid fire pixel (red 0 gives green 0), so the colour rule still holds and
         // the text count is what fails.
         for (int y = 0; y < textBottom; ++y)
             for (int x = 0; x < width; ++x) at(image, x, y)[0] = 0, at(image, x, y)[1] = 0;
     },
     "only 0 yellow text pixels"},
    {"UpsideDown",
     [](Image& image) {
         // Flipping brings the hot bottom row to the top, where its 320 pixels of full red and
         // green pass as text. The bottom ten rows then come from rows 0 to 9, which are black, so
         // the heat rule fails with a mean of 0.
         Image flipped = image;
         for (int y = 0; y < height; ++y) std::copy_n(image.pixel(0, height - 1 - y), width * 3, at(flipped, 0, y));
         image = flipped;
     },
     "the hot rows are not at the bottom"},
    {"HotRowsAtTheTop",
     [](Image& image) {
         for (int y = textBottom; y < height; ++y)
             for (int x = 0; x < width; ++x) {
                 // Heat starts at 255 just under the text and reaches 0 by row 162, leaving the
                 // bottom ten rows black while the text rows stay as they were.
                 const int red = std::max(0, 255 - (y - textBottom) * 2);
                 at(image, x, y)[0] = static_cast<unsigned char>(red);
                 at(image, x, y)[1] = static_cast<unsigned char>((2 * red * red + 255) / 510);
             }
     },
     "the hot rows are not at the bottom"},
    {"Cold",
     [](Image& image) { image = goodFrame(), std::fill(image.rgb.begin() + 34 * width * 3, image.rgb.end(), 0); },
     "the hot rows are not at the bottom"},
};

class FrameFaults : public testing::TestWithParam<FrameFault> {};

TEST_P(FrameFaults, FailTheFrameAndTheScreenshot) {
    Image image = goodFrame();
    GetParam().apply(image);
    // rfind with position 0 matches only at the start, so this asks whether the finding begins
    // with the expected words. The screenshot must give the same one, coordinates included, since
    // checkScreenshot turns the rows back before it calls checkFire.
    EXPECT_EQ(checkFire(image).rfind(GetParam().finding, 0), 0u) << checkFire(image);
    EXPECT_EQ(checkScreenshot(tgaOf(image)).rfind(GetParam().finding, 0), 0u) << checkScreenshot(tgaOf(image));
}

INSTANTIATE_TEST_SUITE_P(Each, FrameFaults, testing::ValuesIn(frameFaults),
                         [](const testing::TestParamInfo<FrameFault>& info) { return std::string(info.param.name); });

TEST(FrameChecks, AGoodFramePassesAsCaptureAndAsScreenshot) {
    EXPECT_EQ(checkFire(parsePpm(ppmOf(goodFrame()))), "");
    EXPECT_EQ(checkScreenshot(tgaOf(goodFrame())), "");
}

TEST(FrameChecks, AScreenshotSavedTopRowFirstIsUpsideDown) {
    std::string bytes = tgaOf(goodFrame());
    std::string topFirst = bytes.substr(0, 18);
    // Reverses whole rows but leaves the header alone, so size, header and alpha all pass and only
    // the picture itself can give the fault away.
    for (int row = height - 1; row >= 0; --row) topFirst += bytes.substr(18 + std::size_t(row) * width * 4, width * 4);
    EXPECT_NE(checkScreenshot(topFirst), "");
}

TEST(FrameChecks, AScreenshotCutShortOrWithAnotherHeaderOrAlphaFails) {
    const std::string good = tgaOf(goodFrame());
    EXPECT_EQ(checkScreenshot(good.substr(0, good.size() - 1)), "307217 bytes, not 307218");
    std::string origin = good;
    origin[17] = 0x20;  // the top-left origin bit
    EXPECT_EQ(checkScreenshot(origin), "not the header of a 320 x 240 32-bit TGA");
    std::string translucent = good;
    // Byte 3 after the header is the alpha of the file's first pixel. The file starts with the
    // bottom row, hence (0, 239) in the finding.
    translucent[18 + 3] = char(254);
    EXPECT_EQ(checkScreenshot(translucent), "alpha 254 at (0, 239)");
}

TEST(FrameChecks, ACaptureOfAnotherSizeOrNotAPpmFails) {
    Image wide = goodFrame();
    wide.width = 321;
    // Keeps the pixel data as large as the changed width claims; the size rule answers before any
    // pixel is read.
    wide.rgb.resize(std::size_t(321) * height * 3);
    EXPECT_EQ(checkFire(wide), "the image is 321 x 240, not 320 x 240");
    EXPECT_TRUE(parsePpm("P6\n320 240\n65535\n").rgb.empty());
    // The header is whole here, but 1000 bytes are far fewer than the 230400 its size calls for.
    EXPECT_TRUE(parsePpm(ppmOf(goodFrame()).substr(0, 1000)).rgb.empty());
}

TEST(FrameChecks, TheFireIsComparedUnderTheTextOnly) {
    const Image a = goodFrame();
    Image textChanged = a;
    // Row 33 is the last one sameFire skips and row 34 the first it compares, so the two changes
    // test both sides of the border.
    at(textChanged, 10, textBottom - 1)[0] = 0;
    EXPECT_TRUE(sameFire(a, textChanged));
    Image fireChanged = a;
    at(fireChanged, 10, textBottom)[0] ^= 1;
    EXPECT_FALSE(sameFire(a, fireChanged));
}

}  // namespace
