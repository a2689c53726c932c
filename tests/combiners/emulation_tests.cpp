// How the emulation presents itself and meets the rest of the pipeline: the
// extension string and entry points, the initial state, per-context state,
// program reuse, constant colours taken as numbers or as uniforms, pixel
// transfers, the fog register and the fixed-function pipeline while the
// combiners are off.
#include "tests/combiners/combiner_fixture.h"

#include "emulation/emulation.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/seams/seams_control.h"

#include <cstring>
#include <string>

namespace {

using combiner_model::Bytes;

// The spaces on both sides make this a whole-word match: GL_NV_register_combiners does not match
// inside GL_NV_register_combiners2. A null extension string counts as an empty list.
bool extensionListed(const char* name) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    std::string list = std::string(" ") + (extensions ? extensions : "") + " ";
    return list.find(std::string(" ") + name + " ") != std::string::npos;
}

class CombinerEmulation : public CombinerTest {
protected:
    void square(float x, float y, float size) {
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(x, y);
        glTexCoord2f(1, 0);
        glVertex2f(x + size, y);
        glTexCoord2f(1, 1);
        glVertex2f(x + size, y + size);
        glTexCoord2f(0, 1);
        glVertex2f(x, y + size);
        glEnd();
    }

    // Final colour: constant colour 0 times texture 0's colour.
    void constantTimesTexture() {
        // With C at zero, and D expected at its initial zero, A B + (1 - A) C + D comes down to A
        // B. The pixel's alpha is the constant's alone; the texture's alpha takes no part.
        api.finalCombinerInput(GL_VARIABLE_A_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_B_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_C_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_G_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    }

    GLint currentProgram() {
        GLint program = -1;
        glGetIntegerv(0x8B8D, &program);  // GL_CURRENT_PROGRAM
        return program;
    }
};

TEST_F(CombinerEmulation, IsAdvertisedUnlessHidden) {
    EXPECT_TRUE(extensionListed("GL_NV_register_combiners"));
    seams::hideExtension("GL_NV_register_combiners");
    EXPECT_FALSE(extensionListed("GL_NV_register_combiners"));
    EXPECT_TRUE(extensionListed("GL_ARB_multitexture")) << "the driver's own names stay";
}

TEST_F(CombinerEmulation, ServesExactlyTheFifteenEntryPoints) {
    EXPECT_TRUE(api.complete());
    EXPECT_NE(emulation::procAddress("glCombinerStageParameterfvNV"), nullptr);
    EXPECT_NE(emulation::procAddress("glGetCombinerStageParameterfvNV"), nullptr);
    EXPECT_EQ(emulation::procAddress("glCombinerStageParameterivNV"), nullptr) << "combiners2 has no integer form";
    EXPECT_EQ(emulation::procAddress("glBegin"), nullptr);
    EXPECT_EQ(emulation::procAddress(nullptr), nullptr);
}

TEST_F(CombinerEmulation, StartsAtTheDocumentedInitialState) {
    GLint value = 0;
    glGetIntegerv(GL_MAX_GENERAL_COMBINERS_NV, &value);
    EXPECT_EQ(value, 8);
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &value);
    EXPECT_EQ(value, 1);
    GLboolean flag = GL_FALSE;
    glGetBooleanv(GL_COLOR_SUM_CLAMP_NV, &flag);
    EXPECT_EQ(flag, GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
    for (GLenum pname : {GL_CONSTANT_COLOR0_NV, GL_CONSTANT_COLOR1_NV}) {
        // Filled with ones so that a query that writes nothing is caught: the sum would be 4, not
        // 0.
        GLfloat colour[4] = {1, 1, 1, 1};
        glGetFloatv(pname, colour);
        EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 0.0f);
    }
    // One State is the model's own default, the other is read back from the context through the
    // extension's queries; the loops compare the two value by value.
    const combiner_model::State initial;
    const combiner_model::State read = combiner_model::State::fromCurrentContext(combinerProcAddress);
    for (int s = 0; s < combiner_model::STAGES; ++s) {
        for (int portion = 0; portion < 2; ++portion) {
            const combiner_model::Portion& want = portion ? initial.stages[s].alpha : initial.stages[s].rgb;
            const combiner_model::Portion& got = portion ? read.stages[s].alpha : read.stages[s].rgb;
            for (int v = 0; v < 4; ++v) {
                // The message is three digits: stage, portion (0 is RGB, 1 is alpha) and variable
                // (0 to 3 for A to D). 213 is the alpha portion of stage 2, variable D.
                EXPECT_EQ(got.variables[v].input, want.variables[v].input) << s << portion << v;
                EXPECT_EQ(got.variables[v].mapping, want.variables[v].mapping) << s << portion << v;
                EXPECT_EQ(got.variables[v].componentUsage, want.variables[v].componentUsage) << s << portion << v;
            }
            // The outputs are the same in every stage and portion, so they are checked against
            // fixed values: only the sum is kept, in spare0.
            EXPECT_EQ(got.abOutput, GL_DISCARD_NV);
            EXPECT_EQ(got.cdOutput, GL_DISCARD_NV);
            EXPECT_EQ(got.sumOutput, GL_SPARE0_NV);
            EXPECT_EQ(got.scale, GL_NONE);
            EXPECT_EQ(got.bias, GL_NONE);
            EXPECT_FALSE(got.abDotProduct || got.cdDotProduct || got.muxSum);
        }
    }
    for (int v = 0; v < 7; ++v) {
        EXPECT_EQ(read.finalInputs[v].input, initial.finalInputs[v].input) << v;
        EXPECT_EQ(read.finalInputs[v].mapping, GL_UNSIGNED_IDENTITY_NV) << v;
        EXPECT_EQ(read.finalInputs[v].componentUsage, initial.finalInputs[v].componentUsage) << v;
    }
    // These check the model itself, because the comparisons in the loops would also pass if the
    // model and the emulation shared a wrong default.
    EXPECT_EQ(initial.stages[0].rgb.variables[1].mapping, GL_UNSIGNED_INVERT_NV);
    EXPECT_EQ(initial.finalInputs[1].input, GL_SPARE0_PLUS_SECONDARY_COLOR_NV);
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(CombinerEmulation, KeepsStatePerContextAndForgetsADestroyedOne) {
    GlxContext other(8, 8);
    ASSERT_TRUE(other.valid());
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 4);
    glEnable(GL_REGISTER_COMBINERS_NV);

    other.makeCurrent();
    GLint count = 0;
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);

    context->makeCurrent();
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &count);
    EXPECT_EQ(count, 4);

    // Only the emulation's record is dropped; the GL context lives on. The same handle then stands
    // for a new context, whose count must be 1 and not the 4 left behind.
    emulation::contextDestroyed(context->handle());
    context->makeCurrent();
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &count);
    EXPECT_EQ(count, 1) << "a new record starts at the initial state";
}

TEST_F(CombinerEmulation, SharedListsCarryTheirEmulatedCommandsToTheOtherContext) {
    GlxContext sharing(8, 8, context.get());
    ASSERT_TRUE(sharing.valid());
    // GLX shares the driver's lists when the context is made; the emulation learns of it through
    // this call, so that its own recorded commands can be found there too.
    emulation::contextsShareLists(context->handle(), sharing.handle());
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEndList();

    sharing.makeCurrent();
    glCallList(list);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_TRUE);
    context->makeCurrent();
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
    glDeleteLists(list, 1);
}

TEST_F(CombinerEmulation, BuildsEachStateOnceAndNotForNewConstantColours) {
    usePixelProjection();
    const GLuint texture = makeTexture(GL_RGBA, 1, 1, {200, 100, 50, 255});
    bindUnit(0, texture);
    constantTimesTexture();
    glEnable(GL_REGISTER_COMBINERS_NV);
    square(0, 0, 4);
    const unsigned afterFirst = emulation::programsBuilt();

    for (int i = 0; i < 3; ++i) {
        // Red steps through 0, 1/3 and 2/3. The last round leaves 2/3, 1 and 0.5, which gives 200
        // * 2/3 = 133, 100 and 50 * 0.5 = 25 in the check below.
        const GLfloat colour[4] = {i / 3.0f, 1, 0.5f, 1};
        api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, colour);
        square(0, 0, 4);
    }
    bindUnit(5, texture);  // a unit the program does not read
    square(0, 0, 4);
    EXPECT_EQ(emulation::programsBuilt(), afterFirst);
    EXPECT_EQ(readPixels(0, 0, 1, 1)[0], (Bytes{133, 100, 25, 255})) << "the latest constant colour counts";

    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 2);
    square(0, 0, 4);
    EXPECT_EQ(emulation::programsBuilt(), afterFirst + 1);
    // Going back to one stage must find the first program again; a count of afterFirst + 2 would
    // mean that it had been thrown away or missed.
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 1);
    square(0, 0, 4);
    EXPECT_EQ(emulation::programsBuilt(), afterFirst + 1) << "seen before";
    glDisable(GL_REGISTER_COMBINERS_NV);
}

// spare0 = white . constant colour 0, which reaches 2 and must be clamped to
// 1 whether the constant is taken as numbers (all 0s and 1s) or as a uniform;
// the final combiner then shows the primary colour only where spare0 is 1.
struct DotCase {
    const char* name;
    // The red, green and blue sum is the dot product with white: 1 + 1 + 0 = 2, 3 for three_ones,
    // and 2.5 for the case with a fraction.
    GLfloat constant[4];
};

class DotWithConstant : public CombinerEmulation, public ::testing::WithParamInterface<DotCase> {};

TEST_P(DotWithConstant, IsClampedBeforeItIsInverted) {
    usePixelProjection();
    bindUnit(0, makeTexture(GL_RGBA, 1, 1, {255, 255, 255, 255}));
    api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, GetParam().constant);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 1);
    api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_B_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV,
                      GL_RGB);
    // The first GL_TRUE makes A B a dot product, one sum written to red, green and blue alike; it
    // goes to spare0 and the rest is discarded.
    api.combinerOutput(GL_COMBINER0_NV, GL_RGB, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_TRUE,
                       GL_FALSE, GL_FALSE);
    // A is 1 - spare0 and B is zero, so the colour is (1 - A) C, spare0 times the primary colour.
    // A spare0 left at 2 would make A -1 and double the pixel to (200, 100, 50).
    api.finalCombinerInput(GL_VARIABLE_A_NV, GL_SPARE0_NV, GL_UNSIGNED_INVERT_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_C_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_D_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_G_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_ALPHA);
    glColor4ub(100, 50, 25, 255);
    glEnable(GL_REGISTER_COMBINERS_NV);
    square(0, 0, 2);
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_EQ(readPixels(0, 0, 1, 1)[0], (Bytes{100, 50, 25, 255}));
}

INSTANTIATE_TEST_SUITE_P(Constants, DotWithConstant,
                         ::testing::Values(DotCase{"two_ones", {1, 1, 0, 1}}, DotCase{"three_ones", {1, 1, 1, 1}},
                                           DotCase{"uniform", {1, 1, 0.5f, 1}}),
                         [](const ::testing::TestParamInfo<DotCase>& info) { return std::string(info.param.name); });

TEST_F(CombinerEmulation, DisabledTextureUnitReadsAsZero) {
    usePixelProjection();
    bindUnit(0, makeTexture(GL_RGBA, 1, 1, {200, 100, 50, 255}));
    const GLfloat white[4] = {1, 1, 1, 1};
    api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, white);
    constantTimesTexture();
    glEnable(GL_REGISTER_COMBINERS_NV);
    square(0, 0, 2);
    // Disabling a texture target acts on the active unit only, so unit 0 is selected first;
    // otherwise another unit's switch might be changed.
    api.activeTexture(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
    square(2, 0, 2);
    glDisable(GL_REGISTER_COMBINERS_NV);
    const std::vector<Bytes> pixels = readPixels(0, 0, 4, 1);
    EXPECT_EQ(pixels[0], (Bytes{200, 100, 50, 255}));
    // Pixel 3 lies in the second square. Its alpha is still 255 because constantTimesTexture()
    // takes alpha from the constant, which is white.
    EXPECT_EQ(pixels[3], (Bytes{0, 0, 0, 255}));
}

TEST_F(CombinerEmulation, PixelTransfersNeverGoThroughTheCombiners) {
    usePixelProjection();
    const GLfloat black[4] = {0, 0, 0, 0};
    api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, black);
    constantTimesTexture();  // would draw everything transparent black
    glEnable(GL_REGISTER_COMBINERS_NV);

    const GLubyte pixels[4][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {130, 140, 150, 160}};
    glRasterPos2i(0, 0);
    glDrawPixels(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The colour must be set before glRasterPos, which latches it with the raster position;
    // glBitmap draws in that latched colour.
    glColor4ub(255, 0, 255, 255);
    glRasterPos2i(4, 0);
    const GLubyte bitmap[1] = {0x80};
    glBitmap(1, 1, 0, 0, 1, 0, bitmap);
    glDisable(GL_REGISTER_COMBINERS_NV);

    const std::vector<Bytes> read = readPixels(0, 0, 5, 2);
    // Rows of five, bottom row first: index 6 is row 1, column 1, the last of the four pixels
    // drawn, and index 4 is row 0, column 4, the bitmap.
    EXPECT_EQ(read[0], (Bytes{10, 20, 30, 40}));
    EXPECT_EQ(read[6], (Bytes{130, 140, 150, 160}));
    EXPECT_EQ(read[4], (Bytes{255, 0, 255, 255}));
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(CombinerEmulation, DisplayListThatDrawsGoesThroughTheCombinersWhileOn) {
    usePixelProjection();
    const GLfloat orange[4] = {1, 0.5f, 0, 1};
    api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, orange);
    const GLuint texture = makeTexture(GL_RGBA, 1, 1, {255, 255, 255, 255});
    bindUnit(0, texture);
    constantTimesTexture();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // Blue is recorded with the quad, but the final combiner does not read the primary colour, so
    // it shows only when the list runs with the combiners off.
    glColor4ub(0, 0, 255, 255);
    square(0, 0, 2);
    glEndList();

    glEnable(GL_REGISTER_COMBINERS_NV);
    glCallList(list);
    glDisable(GL_REGISTER_COMBINERS_NV);
    // White texture times the constant: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(readPixels(0, 0, 1, 1)[0], (Bytes{255, 128, 0, 255}));
    EXPECT_EQ(currentProgram(), 0);
    glCallList(list);
    EXPECT_EQ(readPixels(0, 0, 1, 1)[0], (Bytes{0, 0, 255, 255}));
    glDeleteLists(list, 1);
}

TEST_F(CombinerEmulation, OffLeavesTheFixedFunctionPipelineAndTheCurrentProgramAlone) {
    usePixelProjection();
    bindUnit(0, makeTexture(GL_RGBA, 1, 1, {128, 255, 64, 255}));
    glColor4ub(255, 128, 255, 255);
    square(0, 0, 2);
    // Each channel is primary times texel: 255 and 128 give 128, 128 and 255 give 128, 255 and 64
    // give 64.
    EXPECT_EQ(readPixels(0, 0, 1, 1)[0], (Bytes{128, 128, 64, 255})) << "GL_MODULATE as ever";
    EXPECT_EQ(currentProgram(), 0);

    glEnable(GL_REGISTER_COMBINERS_NV);
    square(0, 0, 2);
    EXPECT_EQ(currentProgram(), 0) << "the previous program is back after glEnd";
    glDisable(GL_REGISTER_COMBINERS_NV);
}

TEST_F(CombinerEmulation, FogRegisterAlphaIsTheFogFactorWhileFogIsOn) {
    usePixelProjection();
    // Colour and alpha of the fog register go to separate outputs: RGB through D with A, B and C
    // at zero, alpha through G. The alpha read back is thus the factor itself.
    api.finalCombinerInput(GL_VARIABLE_G_NV, GL_FOG, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    api.finalCombinerInput(GL_VARIABLE_D_NV, GL_FOG, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_C_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    const GLfloat fogColour[4] = {0.2f, 0.4f, 0.6f, 1};
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 1);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glBegin(GL_QUADS);
    for (const auto& v : {std::pair{0, 0}, std::pair{2, 0}, std::pair{2, 2}, std::pair{0, 2}}) {
        glVertex3f(static_cast<GLfloat>(v.first), static_cast<GLfloat>(v.second), -0.25f);
    }
    glEnd();
    // Switched between the two primitives, because glEnable is not allowed between glBegin and
    // glEnd. The second quad covers x from 2 to 4, so both results stay readable.
    glEnable(GL_FOG);
    glBegin(GL_QUADS);
    for (const auto& v : {std::pair{2, 0}, std::pair{4, 0}, std::pair{4, 2}, std::pair{2, 2}}) {
        glVertex3f(static_cast<GLfloat>(v.first), static_cast<GLfloat>(v.second), -0.25f);
    }
    glEnd();
    glDisable(GL_FOG);
    glDisable(GL_REGISTER_COMBINERS_NV);
    const std::vector<Bytes> pixels = readPixels(0, 0, 4, 1);
    EXPECT_EQ(pixels[0], (Bytes{51, 102, 153, 255})) << "fog off: the factor is one";
    // The colour is the fog colour either way, 0.2 * 255 = 51; fog is not blended in, only the
    // factor in alpha changes.
    EXPECT_EQ(pixels[3][0], 51);
    // (1 - 0.25) / (1 - 0) = 0.75, and 0.75 * 255 = 191.25; the tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(pixels[3][3], 191, 1) << "linear fog 0 to 1 at distance 0.25";
    EXPECT_TRUE(drainErrors().empty());
}

}  // namespace
