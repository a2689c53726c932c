// The fire's two combiner programs, loaded call by call, drawn the way the
// fire draws them and compared with the model, pixel for pixel. The programs
// are the tests' reference (tests/support/fire_programs.h), which the frames
// tests hold against what start-up loads.
#include "tests/combiners/combiner_fixture.h"
#include "tests/support/fire_programs.h"

#include <random>

namespace {

using combiner_model::Bytes;
using fire_programs::loadDiffusionProgram;
using fire_programs::loadPaletteProgram;

// Both sizes are powers of two, so the texel steps 1/64 and 1/32 that diffuse works with are exact
// in float and the shifted coordinates still land on texel centres. The test surface must be at
// least this large, since diffuse draws and reads back one pixel per texel.
constexpr int FIELD_WIDTH = 64;
constexpr int FIELD_HEIGHT = 32;

class FirePrograms : public CombinerTest {
protected:
    // The diffusion pass: the field on units 0 to 3, each shifted as the fire step shifts it.
    std::vector<Bytes> diffuse(const std::vector<std::uint8_t>& field) {
        // Each coordinate falls on a texel centre, where GL_LINEAR gives its full weight to that
        // one texel, so filtering blends nothing. A sample outside the field reads the border,
        // whose default colour is zero; fieldAt mirrors that for the model.
        const GLuint texture = makeTexture(GL_ALPHA, FIELD_WIDTH, FIELD_HEIGHT, field, GL_LINEAR, GL_CLAMP_TO_BORDER);
        for (int unit = 0; unit < 4; ++unit) bindUnit(unit, texture);
        // One pixel per texel: the centre of pixel i lies at s = (i + 0.5) / 64, which is the
        // centre of texel i.
        glViewport(0, 0, FIELD_WIDTH, FIELD_HEIGHT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, 1, -1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1, 1, 1, 1);
        const float dx = 1.0f / FIELD_WIDTH;
        const float dy = 1.0f / FIELD_HEIGHT;
        // Each row holds x, y, s, t, in triangle strip order.
        const float corners[4][4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, -1, 1, 0}, {1, 1, 1, 1}};
        glEnable(GL_REGISTER_COMBINERS_NV);
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto& c : corners) {
            api.multiTexCoord2f(GL_TEXTURE0_ARB, c[2], c[3]);
            // These shifts must stay in step with the offsets table in diffusionFragment: unit 1
            // reads two rows down, units 2 and 3 one row down and one column to the left and
            // right.
            api.multiTexCoord2f(GL_TEXTURE1_ARB, c[2], c[3] - 2 * dy);
            api.multiTexCoord2f(GL_TEXTURE2_ARB, c[2] - dx, c[3] - dy);
            api.multiTexCoord2f(GL_TEXTURE3_ARB, c[2] + dx, c[3] - dy);
            glVertex3f(c[0], c[1], 0);
        }
        glEnd();
        glDisable(GL_REGISTER_COMBINERS_NV);
        return readPixels(0, 0, FIELD_WIDTH, FIELD_HEIGHT);
    }
};

// Gives zero outside the field, as the texture border does, so that edge pixels can be compared as
// well.
std::uint8_t fieldAt(const std::vector<std::uint8_t>& field, int i, int j) {
    if (i < 0 || i >= FIELD_WIDTH || j < 0 || j >= FIELD_HEIGHT) return 0;
    return field[static_cast<size_t>(j * FIELD_WIDTH + i)];
}

// Builds the model's input for pixel (i, j) out of the texels the four units sample there. Pixel
// (0, 0), for example, gets field[0] on unit 0 and zeros on the other three, whose offsets all
// leave the field.
combiner_model::Fragment diffusionFragment(const std::vector<std::uint8_t>& field, int i, int j) {
    static const int offsets[4][2] = {{0, 0}, {0, -2}, {-1, -1}, {1, -1}};
    combiner_model::Fragment fragment;
    fragment.primary = {255, 255, 255, 255};
    fragment.fog = {0, 0, 0, 255};
    // One bit per unit, so 0xF turns on units 0 to 3.
    fragment.enabledUnits = 0xF;
    for (int unit = 0; unit < 4; ++unit) {
        // A GL_ALPHA texture supplies zero for RGB, so the field value travels in alpha alone.
        fragment.textures[unit] = {0, 0, 0, fieldAt(field, i + offsets[unit][0], j + offsets[unit][1])};
    }
    return fragment;
}

TEST_F(FirePrograms, DiffusionAveragesFourSamplesExactlyAsTheModelSays) {
    combiner_model::State model;
    Both both{api, model};
    // The same calls go to GL and to the model, so the two can't drift apart in what they were
    // loaded with.
    loadDiffusionProgram(both);
    // The fixed seed gives the same field on each run, so a mismatch can be reproduced.
    std::mt19937 random(20240601);
    std::vector<std::uint8_t> field(FIELD_WIDTH * FIELD_HEIGHT);
    for (auto& value : field) value = static_cast<std::uint8_t>(random() & 0xFF);

    const std::vector<Bytes> pixels = diffuse(field);
    int mismatches = 0;
    for (int j = 0; j < FIELD_HEIGHT; ++j) {
        for (int i = 0; i < FIELD_WIDTH; ++i) {
            const Bytes expected = combiner_model::shade(model, diffusionFragment(field, i, j));
            const Bytes& actual = pixels[static_cast<size_t>(j * FIELD_WIDTH + i)];
            // The count goes up for each mismatch, but only the first five are reported one by
            // one; the total is checked after the loops.
            if (actual != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << i << ", " << j << "): got " << int(actual[0]) << "," << int(actual[1])
                              << "," << int(actual[2]) << "," << int(actual[3]) << " expected alpha "
                              << int(expected[3]);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(FirePrograms, DiffusionOfFullAndEmptySamplesGivesOneAndZeroWithBlackRgb) {
    combiner_model::State model;
    // The model is here only because Both takes one; the expected values below are written out
    // directly.
    Both both{api, model};
    loadDiffusionProgram(both);
    for (std::uint8_t level : {std::uint8_t{255}, std::uint8_t{0}}) {
        const std::vector<Bytes> pixels = diffuse(std::vector<std::uint8_t>(FIELD_WIDTH * FIELD_HEIGHT, level));
        // Away from the edges, where the border's zeros come in.
        for (int j = 2; j < FIELD_HEIGHT; ++j) {
            // Rows start at 2 because unit 1 reads row j - 2, and columns run from 1 to 62 because
            // units 2 and 3 read i - 1 and i + 1. No unit samples upwards, so the top row needs no
            // margin.
            for (int i = 1; i < FIELD_WIDTH - 1; ++i) {
                EXPECT_EQ(pixels[static_cast<size_t>(j * FIELD_WIDTH + i)], (Bytes{0, 0, 0, level}))
                    << "pixel " << i << "," << j;
            }
        }
    }
}

TEST_F(FirePrograms, PaletteGivesDoubledRedAndItsSquareTimesTheInitialSpare0Alpha) {
    combiner_model::State model;
    Both both{api, model};
    loadPaletteProgram(both);
    // Texel h holds the value h, and the 16 by 16 quad draws it one to one, so pixel h of the
    // read-back shows the palette's answer for intensity h.
    std::vector<std::uint8_t> ramp(256);
    for (int h = 0; h < 256; ++h) ramp[static_cast<size_t>(h)] = static_cast<std::uint8_t>(h);
    bindUnit(0, makeTexture(GL_ALPHA, 16, 16, ramp));
    usePixelProjection();

    for (const std::uint8_t primaryAlpha : {std::uint8_t{255}, std::uint8_t{128}, std::uint8_t{0}}) {
        glColor4ub(255, 255, 255, primaryAlpha);
        glEnable(GL_REGISTER_COMBINERS_NV);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(16, 0);
        glTexCoord2f(1, 1);
        glVertex2f(16, 16);
        glTexCoord2f(0, 1);
        glVertex2f(0, 16);
        glEnd();
        glDisable(GL_REGISTER_COMBINERS_NV);
        const std::vector<Bytes> pixels = readPixels(0, 0, 16, 16);

        for (int h = 0; h < 256; ++h) {
            combiner_model::Fragment fragment;
            fragment.primary = {255, 255, 255, primaryAlpha};
            fragment.fog = {0, 0, 0, 255};
            fragment.enabledUnits = 1;
            fragment.textures[0] = {0, 0, 0, static_cast<std::uint8_t>(h)};
            const Bytes expected = combiner_model::shade(model, fragment);
            // Stops at the first difference, so the formula check below only sees a model result
            // that the drawn pixel has already matched.
            ASSERT_EQ(pixels[static_cast<size_t>(h)], expected)
                << "intensity " << h << ", primary alpha " << int(primaryAlpha);
            // The initial alpha portions pass the primary alpha into spare0: a0.
            const int red = std::min(2 * h, 255);
            // (2 x + 255) / 510 is x / 255 rounded to nearest in integers. For h = 100, red is 200
            // and the square is 80255 / 510 = 157.
            const int square = (2 * red * red + 255) / 510;
            // Starts from the square already rounded to a byte. With 157 and a primary alpha of
            // 128 it gives 40447 / 510 = 79.
            const int green = (2 * square * primaryAlpha + 255) / 510;
            EXPECT_EQ(expected,
                      (Bytes{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), 0, primaryAlpha}))
                << "intensity " << h;
        }
    }
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(FirePrograms, PaletteReadBackThroughTheGettersModelsTheSame) {
    combiner_model::State model;
    Both both{api, model};
    loadPaletteProgram(both);
    // Rebuilds the state from the context's own getters, so it has to run after the program was
    // loaded and with the same context current. Nothing is drawn here; two models are compared.
    const combiner_model::State readBack = combiner_model::State::fromCurrentContext(combinerProcAddress);
    combiner_model::Fragment fragment;
    fragment.primary = {255, 255, 255, 255};
    fragment.enabledUnits = 1;
    // Steps of 5 include both ends, 0 and 255.
    for (int h = 0; h < 256; h += 5) {
        fragment.textures[0] = {0, 0, 0, static_cast<std::uint8_t>(h)};
        EXPECT_EQ(combiner_model::shade(readBack, fragment), combiner_model::shade(model, fragment));
    }
}

}  // namespace
