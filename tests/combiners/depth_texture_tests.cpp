// Depth textures in the texture registers, by the extension's texture
// table: with compare mode NONE the depth value Lt in alpha alone,
// (0, 0, 0, Lt); with COMPARE_R_TO_TEXTURE (ARB_shadow) the comparison's
// result in all four, (Lt, Lt, Lt, Lt); the texture's depth mode
// (ARB_depth_texture) never matters. The final combiner shows texture 0's
// register as it is: RGB = D = tex0, alpha = G = tex0's alpha.
#include "tests/combiners/combiner_fixture.h"

#include <ostream>
#include <string>

namespace {

using combiner_model::Bytes;

#define GL_DEPTH_TEXTURE_MODE_ARB 0x884B
#define GL_TEXTURE_COMPARE_MODE_ARB 0x884C
#define GL_TEXTURE_COMPARE_FUNC_ARB 0x884D
#define GL_COMPARE_R_TO_TEXTURE_ARB 0x884E
#define GL_DEPTH_COMPONENT24_ARB 0x81A6
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5

constexpr float DEPTH = 0.4f;  // level 102

struct DepthCase {
    const char* name;
    GLenum target;
    GLenum depthMode;
    bool compare;
    float r;  // the coordinate compared (LEQUAL) with the depth
    Bytes expected;
};

void PrintTo(const DepthCase& depthCase, std::ostream* out) { *out << depthCase.name; }

const Bytes SHADOW_LIT{255, 255, 255, 255};
const Bytes SHADOW_DARK{0, 0, 0, 0};
const Bytes DEPTH_IN_ALPHA{0, 0, 0, 102};

const DepthCase CASES[] = {
    {"NoCompare", GL_TEXTURE_2D, GL_LUMINANCE, false, 0.2f, DEPTH_IN_ALPHA},
    {"NoCompareIntensityMode", GL_TEXTURE_2D, GL_INTENSITY, false, 0.2f, DEPTH_IN_ALPHA},
    {"NoCompareAlphaMode", GL_TEXTURE_2D, GL_ALPHA, false, 0.2f, DEPTH_IN_ALPHA},
    {"ComparePasses", GL_TEXTURE_2D, GL_LUMINANCE, true, 0.2f, SHADOW_LIT},
    {"CompareFails", GL_TEXTURE_2D, GL_LUMINANCE, true, 0.6f, SHADOW_DARK},
    {"ComparePassesAlphaMode", GL_TEXTURE_2D, GL_ALPHA, true, 0.2f, SHADOW_LIT},
    {"CompareFailsIntensityMode", GL_TEXTURE_2D, GL_INTENSITY, true, 0.6f, SHADOW_DARK},
    {"RectangleNoCompare", GL_TEXTURE_RECTANGLE_ARB, GL_LUMINANCE, false, 0.2f, DEPTH_IN_ALPHA},
    {"RectangleComparePasses", GL_TEXTURE_RECTANGLE_ARB, GL_LUMINANCE, true, 0.2f, SHADOW_LIT},
    {"RectangleCompareFails", GL_TEXTURE_RECTANGLE_ARB, GL_LUMINANCE, true, 0.6f, SHADOW_DARK},
};

class DepthTextures : public CombinerTest, public ::testing::WithParamInterface<DepthCase> {
protected:
    GLuint depthTexture(const DepthCase& depthCase) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        textures.push_back(texture);
        glBindTexture(depthCase.target, texture);
        glTexImage2D(depthCase.target, 0, GL_DEPTH_COMPONENT24_ARB, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &DEPTH);
        glTexParameteri(depthCase.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(depthCase.target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(depthCase.target, GL_DEPTH_TEXTURE_MODE_ARB, static_cast<GLint>(depthCase.depthMode));
        glTexParameteri(depthCase.target, GL_TEXTURE_COMPARE_MODE_ARB,
                        depthCase.compare ? GL_COMPARE_R_TO_TEXTURE_ARB : GL_NONE);
        glTexParameteri(depthCase.target, GL_TEXTURE_COMPARE_FUNC_ARB, GL_LEQUAL);
        return texture;
    }

    void showTexture0() {
        const GLenum id = GL_UNSIGNED_IDENTITY_NV;
        api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 1);
        for (GLenum variable : {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV})
            api.finalCombinerInput(variable, GL_ZERO, id, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_D_NV, GL_TEXTURE0_ARB, id, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_G_NV, GL_TEXTURE0_ARB, id, GL_ALPHA);
    }

    Bytes drawn(const DepthCase& depthCase) {
        usePixelProjection();
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(depthCase.target);
        glEnable(GL_REGISTER_COMBINERS_NV);
        // The rectangle's texel is at (0.5, 0.5); a 2D texture's 1 x 1 anywhere.
        glTexCoord3f(0.5f, 0.5f, depthCase.r);
        glRectf(0, 0, SURFACE, SURFACE);
        glDisable(GL_REGISTER_COMBINERS_NV);
        glDisable(depthCase.target);
        return readPixels(SURFACE / 2, SURFACE / 2, 1, 1)[0];
    }
};

TEST_P(DepthTextures, FillTheRegisterByTheTextureTable) {
    const DepthCase& depthCase = GetParam();
    depthTexture(depthCase);
    showTexture0();
    EXPECT_EQ(drawn(depthCase), depthCase.expected);
    EXPECT_TRUE(drainErrors().empty());
}

// The same program key must not serve a colour texture and a depth one, nor
// a depth texture with and without its comparison.
TEST_F(DepthTextures, AChangedCompareModeOrTextureReachesTheNextDraw) {
    showTexture0();
    const GLuint depth = depthTexture(CASES[0]);
    const DepthCase& plain = CASES[0];
    EXPECT_EQ(drawn(plain), DEPTH_IN_ALPHA);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
    EXPECT_EQ(drawn(plain), SHADOW_LIT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_NONE);
    EXPECT_EQ(drawn(plain), DEPTH_IN_ALPHA);
    bindUnit(0, makeTexture(GL_RGBA, 1, 1, {10, 20, 30, 40}));
    EXPECT_EQ(drawn(plain), (Bytes{10, 20, 30, 40}));
    EXPECT_TRUE(drainErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(TextureTable, DepthTextures, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

}  // namespace
