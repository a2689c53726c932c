// The display pass on the real 320 x 240 window: the linearly filtered
// field of rows 3 to 31 through the black-red-yellow palette.
#include "fire/display_pass.h"
#include "fire/fire_data.h"
#include "fire/fire_step.h"
#include "framework/gl_window.h"
#include "gl/pbuffer.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/frames/fire_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace fire_testing;

namespace {

// The texture filter's intensity at a window pixel's centre, border 0
// outside the field.
double filteredIntensity(const Field& field, int x, int y) {
    const double s = (x + 0.5) / window.width;
    // The window's bottom edge lies three texel rows up the texture and its top edge at t = 1.
    // With 32 rows and a texelHeight of 1/32, the lowest pixels land at v = 2.56, so row 2 still
    // contributes 0.44 of their value.
    const double t = 3 * texelHeight + (y + 0.5) / window.height * (1.0 - 3 * texelHeight);
    // Texel centres lie at half coordinates; subtracting 0.5 makes a whole u mean the exact centre
    // of a column.
    const double u = s * width - 0.5;
    const double v = t * height - 0.5;
    // At the left edge u can be negative, and floor gives column -1, the border, where a plain
    // cast would give 0.
    const int column = int(std::floor(u));
    const int row = int(std::floor(v));
    const double a = u - column;
    const double b = v - row;
    const auto texel = [&](int c, int r) -> double {
        if (c < 0 || c >= width || r < 0 || r >= height) return 0.0;
        return field[r * width + c];
    };
    return (1 - a) * (1 - b) * texel(column, row) + a * (1 - b) * texel(column + 1, row) +
           (1 - a) * b * texel(column, row + 1) + a * b * texel(column + 1, row + 1);
}

// Red rises twice as fast as intensity and saturates: 100 gives 200, and 127.5 or more gives 255.
int expectedRed(double intensity) {
    const double doubled = 2 * intensity;
    return doubled >= 255 ? 255 : int(std::lround(doubled));
}

TEST(DisplayPass, DrawsThePaletteOfTheFilteredField) {
    ASSERT_TRUE(startProgram()) << logText();
    for (int step = 0; step < 60; ++step) runFireStep();
    const Field field = readTexture(fireTexture);
    drawFire();
    const std::vector<std::uint8_t> pixels = readWindow();

    int worstRedError = 0;
    int warmPixels = 0;
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const std::uint8_t* pixel = &pixels[(std::size_t(y) * window.width + x) * 4];
            const int red = pixel[0];
            ASSERT_EQ(pixel[2], 0) << "blue at " << x << ", " << y;
            // This is red * red / 255 rounded to nearest in integers: red 200 gives 80255 / 510 =
            // 157.
            ASSERT_EQ(int(pixel[1]), (2 * red * red + 255) / 510) << "green = red squared at " << x << ", " << y;
            const int redError = std::abs(red - expectedRed(filteredIntensity(field, x, y)));
            // Two levels of tolerance allow for rounding in the filter and the palette.
            ASSERT_LE(redError, 2) << "red at " << x << ", " << y;
            if (redError > worstRedError) worstRedError = redError;
            if (red > 0) ++warmPixels;
        }
    }
    // A black window would match an empty field, so more than a quarter of the pixels must show
    // some red.
    EXPECT_GT(warmPixels, window.width * window.height / 4);
    RecordProperty("worstRedError", worstRedError);
}

TEST(DisplayPass, ShowsNeitherTheFuelRowNorRowOne) {
    ASSERT_TRUE(startProgram()) << logText();
    for (int step = 0; step < 3; ++step) runFireStep();
    // Rows 0 and 1 are hot after the first steps; only row 2 may reach the
    // bottom edge, through the filter.
    Field field = readTexture(fireTexture);
    // Clearing row 2 and everything above leaves heat in rows 0 and 1 alone, so any red pixel must
    // have come from them.
    for (int texel = 2 * width; texel < width * height; ++texel) field[texel] = 0;
    window.makeCurrent();
    glBindTexture(GL_TEXTURE_2D, fireTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_ALPHA, GL_UNSIGNED_BYTE, field.data());
    drawFire();
    const std::vector<std::uint8_t> pixels = readWindow();
    for (std::size_t i = 0; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 0) << "pixel " << i / 4;
}

// A frame without a step finds the window's context bound already and
// binds nothing; a step and the frame after it bind once each.
TEST(DisplayPass, BindsTheWindowsContextOnlyWhenAnotherIsBound) {
    ASSERT_TRUE(startProgram()) << logText();
    const auto binds = [start = seams::callsMade("wglMakeCurrent")] {
        return seams::callsMade("wglMakeCurrent") - start;
    };
    runFireStep();
    EXPECT_EQ(binds(), 1);
    EXPECT_EQ(wglGetCurrentContext(), pbuffer.hRC);
    drawFire();
    EXPECT_EQ(binds(), 2);
    EXPECT_EQ(wglGetCurrentContext(), window.hRC);
    EXPECT_EQ(wglGetCurrentDC(), window.hDC);
    for (int frame = 0; frame < 5; ++frame) drawFire();
    EXPECT_EQ(binds(), 2) << "bound already";
    EXPECT_TRUE(window.makeCurrent());
    EXPECT_EQ(binds(), 2);

    // A bind that failed is made again next time.
    seams::failCall("wglMakeCurrent#" + std::to_string(seams::callsMade("wglMakeCurrent") + 1));
    EXPECT_FALSE(pbuffer.makeCurrent());
    EXPECT_TRUE(pbuffer.makeCurrent());
    EXPECT_EQ(binds(), 4);
    EXPECT_EQ(wglGetCurrentContext(), pbuffer.hRC);
    drawFire();
    EXPECT_EQ(wglGetCurrentContext(), window.hRC);
}

}  // namespace
