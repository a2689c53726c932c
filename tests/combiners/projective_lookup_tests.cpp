// The texture registers take a projective lookup: a coordinate (s, t, r, q)
// reads the texel at (s / q, t / q), as the fixed-function pipeline does,
// on every unit.
#include "tests/combiners/combiner_fixture.h"

#include <ostream>

namespace {

using combiner_model::Bytes;

const int TEXELS = 4;  // a 4 x 4 texture, one distinct texel each

Bytes texelAt(int x, int y) {
    return {std::uint8_t(10 + 60 * x), std::uint8_t(20 + 60 * y), std::uint8_t(30 + 20 * (x + y)), 255};
}

std::vector<std::uint8_t> distinctTexels() {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < TEXELS; ++y) {
        for (int x = 0; x < TEXELS; ++x) {
            const Bytes texel = texelAt(x, y);
            texels.insert(texels.end(), texel.begin(), texel.end());
        }
    }
    return texels;
}

// Where the lookup lands after the divide, in texels, and by what it is
// divided. Without the divide every row but the first reads another texel.
struct Lookup {
    const char* name;
    int unit;
    int x, y;
    float q;
};

void PrintTo(const Lookup& row, std::ostream* out) { *out << row.name; }

const Lookup lookups[] = {
    {"QIsOne", 0, 1, 2, 1.0f},
    {"QIsTwo", 0, 1, 2, 2.0f},
    {"QIsFour", 0, 2, 1, 4.0f},
    {"QIsAHalf", 0, 3, 2, 0.5f},
    {"QIsNegative", 0, 1, 0, -2.0f},
    {"OnUnitOneQIsThree", 1, 2, 3, 3.0f},
    {"OnUnitThreeQIsAHalf", 3, 0, 1, 0.5f},
};

class ProjectiveLookup : public CombinerTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(ProjectiveLookup, ReadsTheTexelAtTheDividedCoordinate) {
    const Lookup& row = GetParam();
    usePixelProjection();
    bindUnit(row.unit, makeTexture(GL_RGBA, TEXELS, TEXELS, distinctTexels()));
    // The final colour is the texture register: D = texture, alpha G = texture.
    const GLenum texture = GL_TEXTURE0_ARB + GLenum(row.unit);
    for (GLenum variable : {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV})
        api.finalCombinerInput(variable, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_D_NV, texture, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_G_NV, texture, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);

    // The middle of the texel, times q: the same coordinate at every corner.
    const float s = (row.x + 0.5f) / TEXELS * row.q;
    const float t = (row.y + 0.5f) / TEXELS * row.q;
    glEnable(GL_REGISTER_COMBINERS_NV);
    glBegin(GL_QUADS);
    for (const auto& corner : {std::pair{0, 0}, std::pair{4, 0}, std::pair{4, 4}, std::pair{0, 4}}) {
        api.multiTexCoord4f(texture, s, t, 0.0f, row.q);
        glVertex2f(GLfloat(corner.first), GLfloat(corner.second));
    }
    glEnd();
    glDisable(GL_REGISTER_COMBINERS_NV);

    EXPECT_EQ(readPixels(2, 2, 1, 1)[0], texelAt(row.x, row.y));
    EXPECT_TRUE(drainErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Coordinates, ProjectiveLookup, ::testing::ValuesIn(lookups),
                         [](const ::testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

}  // namespace
