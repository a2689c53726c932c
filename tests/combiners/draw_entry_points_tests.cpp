// Every way a program draws goes through the combiners: glBegin/glEnd, each
// array draw, glArrayElement, the rectangles, and each of them compiled into
// a display list; and each unit samples the texture target that GL's
// priority gives. The expected pixels are worked out by hand from the
// extension's arithmetic (see each set-up).
#include "tests/combiners/combiner_fixture.h"

#include "platform/linux/libgl/later_functions.h"
#include "platform/linux/libgl/realgl.h"

#include <functional>
#include <ostream>
#include <vector>

namespace {

using combiner_model::Bytes;

// These tokens are defined without an #ifndef guard, so a header that also defines one of them has
// to spell its value the same way.
#define GL_TEXTURE_3D 0x806F
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#define GL_TEXTURE_CUBE_MAP_ARB 0x8513
#define GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB 0x8515
#define GL_CURRENT_PROGRAM 0x8B8D

// This is a compile-time constant because the brace lists below turn it into GLfloat, GLdouble and
// GLshort, and braces allow that narrowing only for a constant whose value fits the type.
constexpr int S = CombinerTest::SURFACE;

// The surface in pixel coordinates: two triangles' worth of corners.
const GLfloat CORNERS[] = {0, 0, S, 0, S, S, 0, S};
// The indices keep the corners in their stored order, so an indexed draw covers the same quad as
// an unindexed one.
const GLuint QUAD_INDICES[] = {0, 1, 2, 3};

// Looks an entry point up by name and gives it the caller's signature. Callers call the result at
// once, so the name must be one the layer resolves, and Function must match the entry point's real
// parameters. The step through void (*)() is the generic function type that GCC accepts without a
// cast warning.
template <typename Function>
Function layerFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(layerGL::laterFunction(name)));
}

// Sends the corners itself and needs no vertex array. CORNERS holds x, y pairs: i = 2 reads
// elements 4 and 5, the corner (S, S).
void quadWithBegin() {
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) glVertex2f(CORNERS[2 * i], CORNERS[2 * i + 1]);
    glEnd();
}

// Takes its vertices from the array that the fixture's SetUp points at CORNERS and enables, as do
// the array draws below.
void quadWithArrayElement() {
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) glArrayElement(i);
    glEnd();
}

void quadWithDrawArrays() { glDrawArrays(GL_QUADS, 0, 4); }

void quadWithDrawElements() { glDrawElements(GL_QUADS, 4, GL_UNSIGNED_INT, QUAD_INDICES); }

void quadWithDrawRangeElements() {
    using Function = void(APIENTRY*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const GLvoid*);
    // 0 and 3 are the lowest and highest index used, both inclusive; the 4 after them is the
    // number of indices.
    layerFunction<Function>("glDrawRangeElements")(GL_QUADS, 0, 3, 4, GL_UNSIGNED_INT, QUAD_INDICES);
}

// A multi-draw of a single primitive: first and count have one entry each, and the closing 1 is
// the number of primitives, not of vertices.
void quadWithMultiDrawArrays() {
    using Function = void(APIENTRY*)(GLenum, const GLint*, const GLsizei*, GLsizei);
    const GLint first[] = {0};
    const GLsizei count[] = {4};
    layerFunction<Function>("glMultiDrawArrays")(GL_QUADS, first, count, 1);
}

// The EXT name is looked up on its own, so a layer that handled only the core name would fail
// here.
void quadWithMultiDrawArraysEXT() {
    using Function = void(APIENTRY*)(GLenum, const GLint*, const GLsizei*, GLsizei);
    const GLint first[] = {0};
    const GLsizei count[] = {4};
    layerFunction<Function>("glMultiDrawArraysEXT")(GL_QUADS, first, count, 1);
}

void quadWithDrawRangeElementsEXT() {
    using Function = void(APIENTRY*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const GLvoid*);
    layerFunction<Function>("glDrawRangeElementsEXT")(GL_QUADS, 0, 3, 4, GL_UNSIGNED_INT, QUAD_INDICES);
}

void quadWithMultiDrawElementsCore() {
    using Function = void(APIENTRY*)(GLenum, const GLsizei*, GLenum, const GLvoid* const*, GLsizei);
    const GLsizei count[] = {4};
    // This entry point takes one index pointer per primitive, hence an array of pointers even for
    // one quad.
    const GLvoid* indices[] = {QUAD_INDICES};
    layerFunction<Function>("glMultiDrawElements")(GL_QUADS, count, GL_UNSIGNED_INT, indices, 1);
}

void quadWithMultiDrawElements() {
    using Function = void(APIENTRY*)(GLenum, const GLsizei*, GLenum, const GLvoid* const*, GLsizei);
    const GLsizei count[] = {4};
    const GLvoid* indices[] = {QUAD_INDICES};
    layerFunction<Function>("glMultiDrawElementsEXT")(GL_QUADS, count, GL_UNSIGNED_INT, indices, 1);
}

// The rectangle calls supply their own corners, so the vertex array plays no part in them.
// Opposite corners (0, 0) and (S, S) fill the surface as the quads do.
void quadWithRectf() { glRectf(0, 0, S, S); }

void quadWithRecti() { glRecti(0, 0, S, S); }

void quadWithRectdv() {
    const GLdouble from[] = {0, 0};
    const GLdouble to[] = {S, S};
    glRectdv(from, to);
}

void quadWithRectsv() {
    const GLshort from[] = {0, 0};
    const GLshort to[] = {S, S};
    glRectsv(from, to);
}

// Tells drawn() whether to make the call directly, to record it and replay the list, or to let it
// draw while it is being recorded.
enum Where { IMMEDIATE, COMPILED, COMPILED_AND_EXECUTED };

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct DrawCase {
    const char* name;
    void (*draw)();
    Where where;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure; without it
// the struct would appear as raw bytes.
void PrintTo(const DrawCase& drawCase, std::ostream* out) { *out << drawCase.name; }

const DrawCase DRAWS[] = {
    {"Begin", quadWithBegin, IMMEDIATE},
    {"ArrayElement", quadWithArrayElement, IMMEDIATE},
    {"DrawArrays", quadWithDrawArrays, IMMEDIATE},
    {"DrawElements", quadWithDrawElements, IMMEDIATE},
    {"DrawRangeElements", quadWithDrawRangeElements, IMMEDIATE},
    {"MultiDrawArrays", quadWithMultiDrawArrays, IMMEDIATE},
    {"MultiDrawElementsEXT", quadWithMultiDrawElements, IMMEDIATE},
    {"MultiDrawArraysEXT", quadWithMultiDrawArraysEXT, IMMEDIATE},
    {"DrawRangeElementsEXT", quadWithDrawRangeElementsEXT, IMMEDIATE},
    {"MultiDrawElements", quadWithMultiDrawElementsCore, IMMEDIATE},
    {"Rectf", quadWithRectf, IMMEDIATE},
    {"Recti", quadWithRecti, IMMEDIATE},
    {"Rectdv", quadWithRectdv, IMMEDIATE},
    {"Rectsv", quadWithRectsv, IMMEDIATE},
    {"BeginInAList", quadWithBegin, COMPILED},
    {"ArrayElementInAList", quadWithArrayElement, COMPILED},
    {"DrawArraysInAList", quadWithDrawArrays, COMPILED},
    {"DrawElementsInAList", quadWithDrawElements, COMPILED},
    {"DrawRangeElementsInAList", quadWithDrawRangeElements, COMPILED},
    {"MultiDrawArraysInAList", quadWithMultiDrawArrays, COMPILED},
    {"MultiDrawElementsInAList", quadWithMultiDrawElements, COMPILED},
    {"RectfInAList", quadWithRectf, COMPILED},
    {"RectivInAList", quadWithRecti, COMPILED},
    {"DrawArraysCompiledAndExecuted", quadWithDrawArrays, COMPILED_AND_EXECUTED},
    {"DrawElementsCompiledAndExecuted", quadWithDrawElements, COMPILED_AND_EXECUTED},
    {"RectfCompiledAndExecuted", quadWithRectf, COMPILED_AND_EXECUTED},
};

// Texture 0 holds (100, 40, 0, 255); constant colour 0 is (20, 60, 200, 0) / 255.
// Stage 0 RGB: spare0 = A B + C D = tex0 * 1 + cc0 * 1 = (120, 100, 200).
// Stage 1 RGB: spare1 = A B = spare0 * 1, scaled by one half = (60, 50, 100).
// Final: A = B = C = 0, D = spare1, G = 1 - 0: the pixel is (60, 50, 100, 255),
// where fixed-function MODULATE of the white primary colour gives the texel.
const Bytes TEXEL{100, 40, 0, 255};
// Each way of going wrong gives another colour: with the combiners bypassed red is 100, and with
// the second stage skipped it is 100 + 20 = 120, against 120 / 2 = 60 here.
const Bytes TWO_STAGES{60, 50, 100, 255};

class CombinerDraws : public CombinerTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    void SetUp() override {
        CombinerTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this check is
        // what stops the GL calls below from running after a failed set-up.
        if (HasFatalFailure()) return;
        usePixelProjection();
        glColor4f(1, 1, 1, 1);
        bindUnit(0, makeTexture(GL_RGBA, 1, 1, {TEXEL[0], TEXEL[1], TEXEL[2], TEXEL[3]}));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Only the pointer is handed over, and the array is read when a draw or a list compile
        // needs it, so the corners have to outlive the test. CORNERS is at file scope and does.
        glVertexPointer(2, GL_FLOAT, 0, CORNERS);
        glEnableClientState(GL_VERTEX_ARRAY);
        twoStages();
    }

    void TearDown() override {
        glDisableClientState(GL_VERTEX_ARRAY);
        CombinerTest::TearDown();
    }

    // Fills in both general stages and the final combiner. GL_ZERO through the unsigned invert
    // mapping reads as 1 - 0 = 1, which is how B and D become factors of one. Stage 1 leaves C and
    // D alone because its CD and sum outputs are discarded.
    void twoStages() {
        const GLfloat constant[] = {20 / 255.0f, 60 / 255.0f, 200 / 255.0f, 0};
        api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, constant);
        api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 2);
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV,
                          GL_RGB);
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_D_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
        // Only the sum is kept: red is 100 * 1 + 20 * 1 = 120, written to spare0 for stage 1 to
        // read.
        api.combinerOutput(GL_COMBINER0_NV, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE,
                           GL_FALSE, GL_FALSE, GL_FALSE);
        api.combinerInput(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.combinerInput(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
        // Here the AB product is the output kept, and the scale halves it: 120 becomes 60.
        api.combinerOutput(GL_COMBINER1_NV, GL_RGB, GL_SPARE1_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_SCALE_BY_ONE_HALF_NV,
                           GL_NONE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The final RGB is A * B + (1 - A) * C + D, so zeros in the first three leave D alone.
        for (GLenum variable : {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV}) {
            api.finalCombinerInput(variable, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        }
        api.finalCombinerInput(GL_VARIABLE_D_NV, GL_SPARE1_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_G_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_ALPHA);
    }

    // Draws the case the way it says; the centre pixel.
    Bytes drawn(const DrawCase& drawCase, bool combinersOn) {
        glClear(GL_COLOR_BUFFER_BIT);
        // Enabled before any list is opened, so the list records the draw alone and a replay has
        // to go by the state in force when it is called.
        if (combinersOn) glEnable(GL_REGISTER_COMBINERS_NV);
        if (drawCase.where == IMMEDIATE) {
            drawCase.draw();
        } else {
            const GLuint list = glGenLists(1);
            // GL_COMPILE draws nothing until glCallList. GL_COMPILE_AND_EXECUTE draws during
            // recording, and the list is then not called, so the pixel can come only from that
            // first execution.
            glNewList(list, drawCase.where == COMPILED ? GL_COMPILE : GL_COMPILE_AND_EXECUTE);
            drawCase.draw();
            glEndList();
            if (drawCase.where == COMPILED) glCallList(list);
            glDeleteLists(list, 1);
        }
        glDisable(GL_REGISTER_COMBINERS_NV);
        return readPixels(S / 2, S / 2, 1, 1)[0];
    }
};

TEST_P(CombinerDraws, DrawThroughTheCombinersAndGiveTheProgramBack) {
    EXPECT_EQ(drawn(GetParam(), true), TWO_STAGES);
    // Starts at a value no program has, so a query that writes nothing fails the check.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << "the program before the draw is current again";
    EXPECT_TRUE(drainErrors().empty());
}

// The combiner state from SetUp is still loaded but not enabled, so the texture environment
// decides: white times the texel is (100, 40, 0, 255).
TEST_P(CombinerDraws, DrawFixedFunctionWhileTheCombinersAreOff) { EXPECT_EQ(drawn(GetParam(), false), TEXEL); }

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, CombinerDraws, ::testing::ValuesIn(DRAWS),
                         [](const auto& info) { return std::string(info.param.name); });

// The combiners are on, so the primitive is already set up when the nested draw arrives. GL allows
// neither glGetIntegerv nor glGetError between glBegin and glEnd, so the program and the errors
// are read after glEnd.
TEST_F(CombinerTest, AnArrayDrawBetweenBeginAndEndIsTheDriversErrorAndLeavesThePrimitiveBound) {
    glEnable(GL_REGISTER_COMBINERS_NV);
    glBegin(GL_QUADS);
    glDrawArrays(GL_QUADS, 0, 4);
    GLint program = 0;
    glEnd();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << "glEnd gives the program back once";
    const std::vector<GLenum> errors = drainErrors();
    // An assertion that ends the test, since errors[0] does not exist in an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], static_cast<GLenum>(GL_INVALID_OPERATION));
    glDisable(GL_REGISTER_COMBINERS_NV);
}

// Texture targets: unit 0 has a one-texel texture on every target, each of
// its own colour. The final combiner shows texture 0 as it is
// (RGB = D = tex0, alpha = G = tex0's alpha), so the pixel is the texel of
// the target GL's priority picks among those enabled: cube map over 3D over
// rectangle over 2D over 1D; with none enabled the register is 0.
enum TargetBit { T1D = 1, T2D = 2, TRECT = 4, T3D = 8, TCUBE = 16 };

// enabled is a union of TargetBit values: T1D | T2D | TRECT is 7.
struct TargetCase {
    const char* name;
    unsigned enabled;
    Bytes expected;
};

// The five colours differ from one another in every channel, alpha included, so one pixel shows
// which target was sampled.
const Bytes COLOUR_1D{10, 20, 30, 40};
const Bytes COLOUR_2D{50, 60, 70, 80};
const Bytes COLOUR_RECT{90, 100, 110, 120};
const Bytes COLOUR_3D{130, 140, 150, 160};
const Bytes COLOUR_CUBE{170, 180, 190, 200};

// The rows run in order within one test. The last goes from all five targets back to 2D alone, so
// a choice kept from the row before would show the cube map's colour.
const TargetCase TARGETS[] = {
    {"None", 0, {0, 0, 0, 0}},
    {"OneD", T1D, COLOUR_1D},
    {"TwoDOverOneD", T1D | T2D, COLOUR_2D},
    {"Rectangle", TRECT, COLOUR_RECT},
    {"RectangleOverTwoD", T1D | T2D | TRECT, COLOUR_RECT},
    {"ThreeD", T3D, COLOUR_3D},
    {"ThreeDOverRectangle", T2D | TRECT | T3D, COLOUR_3D},
    {"CubeMap", TCUBE, COLOUR_CUBE},
    {"CubeMapOverEveryOther", T1D | T2D | TRECT | T3D | TCUBE, COLOUR_CUBE},
    {"TwoDAgain", T2D, COLOUR_2D},
};

struct TargetEnable {
    unsigned bit;
    GLenum cap;
};
const TargetEnable TARGET_CAPS[] = {{T1D, GL_TEXTURE_1D},
                                    {T2D, GL_TEXTURE_2D},
                                    {TRECT, GL_TEXTURE_RECTANGLE_ARB},
                                    {T3D, GL_TEXTURE_3D},
                                    {TCUBE, GL_TEXTURE_CUBE_MAP_ARB}};

// Binds all five textures to the unit at once and leaves them bound, so the tests change only
// which targets are enabled.
class CombinerTargets : public CombinerTest {
protected:
    void SetUp() override {
        CombinerTest::SetUp();
        if (HasFatalFailure()) return;
        usePixelProjection();
        texImage3D =
            reinterpret_cast<decltype(texImage3D)>(reinterpret_cast<void (*)()>(realgl::procAddress("glTexImage3D")));
        ASSERT_NE(texImage3D, nullptr);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glGenTextures(5, names);
        oneTexel(GL_TEXTURE_1D, names[0], COLOUR_1D);
        oneTexel(GL_TEXTURE_2D, names[1], COLOUR_2D);
        oneTexel(GL_TEXTURE_RECTANGLE_ARB, names[2], COLOUR_RECT);
        oneTexel(GL_TEXTURE_3D, names[3], COLOUR_3D);
        oneTexel(GL_TEXTURE_CUBE_MAP_ARB, names[4], COLOUR_CUBE);
        // Stops here if an upload failed, so a driver problem is not mistaken for a wrong target
        // later.
        ASSERT_TRUE(drainErrors().empty());
        for (GLenum variable : {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV}) {
            api.finalCombinerInput(variable, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        }
        // The general stage stays in its initial state, which writes only spare0, so texture 0
        // reaches the final combiner unchanged.
        api.finalCombinerInput(GL_VARIABLE_D_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_G_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    }

    void TearDown() override {
        glDeleteTextures(5, names);
        CombinerTest::TearDown();
    }

    // Creates a complete texture with level 0 only. The default minifying filter expects mipmaps
    // and would leave it incomplete, hence GL_NEAREST. A cube map also needs all six faces, whose
    // tokens follow one another from the positive X face.
    void oneTexel(GLenum target, GLuint name, const Bytes& colour) {
        glBindTexture(target, name);
        if (target == GL_TEXTURE_1D) {
            glTexImage1D(target, 0, GL_RGBA8, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
        } else if (target == GL_TEXTURE_3D) {
            texImage3D(target, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
        } else if (target == GL_TEXTURE_CUBE_MAP_ARB) {
            for (GLenum face = 0; face < 6; ++face) {
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             colour.data());
            }
        } else {
            glTexImage2D(target, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
        }
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Writes every target's switch, off as well as on, so nothing carries over from an earlier
    // call: 6 turns on 2D and rectangle and turns off the other three.
    static void enableTargets(unsigned enabled) {
        for (const TargetEnable& target : TARGET_CAPS) {
            if (enabled & target.bit) {
                glEnable(target.cap);
            } else {
                glDisable(target.cap);
            }
        }
    }

    // A quad whose texture coordinates point at the cube's +X face and at
    // the middle of the others' single texel.
    static void quad() {
        glBegin(GL_QUADS);
        // Set once before the first vertex, it stays current for all four. X is the largest
        // component and positive, which selects the +X face. For the other targets s = 1 is the
        // texel's edge, and GL_CLAMP_TO_EDGE keeps the lookup on that texel.
        glTexCoord3f(1.0f, 0.25f, 0.5f);
        glVertex2f(0, 0);
        glVertex2f(S, 0);
        glVertex2f(S, S);
        glVertex2f(0, S);
        glEnd();
    }

    void(APIENTRY* texImage3D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum,
                               const GLvoid*) = nullptr;
    // Zero until SetUp generates the names; glDeleteTextures ignores zeros, so TearDown may run
    // after SetUp stopped early.
    GLuint names[5] = {};
};

TEST_F(CombinerTargets, EachUnitSamplesTheTargetOfGLsPriority) {
    glEnable(GL_REGISTER_COMBINERS_NV);
    // The combiners stay enabled throughout, so each draw has to choose its target afresh.
    for (const TargetCase& target : TARGETS) {
        enableTargets(target.enabled);
        glClear(GL_COLOR_BUFFER_BIT);
        quad();
        EXPECT_EQ(readPixels(S / 2, S / 2, 1, 1)[0], target.expected) << target.name;
    }
    enableTargets(0);
    EXPECT_TRUE(drainErrors().empty());
}

// Under GL_COMPILE the enables are recorded without taking effect, so the target of the second
// quad can be known only when the list runs. The first quad fills the surface from the 2D texture;
// the scissor then limits the second, cube-mapped one to the right half, and both results can be
// read from one image.
TEST_F(CombinerTargets, ATargetEnabledInAListChangesWhatTheListsLaterDrawSample) {
    enableTargets(T2D);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    quad();
    glScissor(S / 2, 0, S / 2, S);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    quad();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glEndList();
    // Makes sure the replay starts with the cube map off, as the first quad needs.
    glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(list);
    glDeleteLists(list, 1);
    EXPECT_EQ(readPixels(S / 4, S / 2, 1, 1)[0], COLOUR_2D);
    EXPECT_EQ(readPixels(3 * S / 4, S / 2, 1, 1)[0], COLOUR_CUBE);
    // The list leaves the cube map enabled, so this switches it off again.
    enableTargets(0);
    EXPECT_TRUE(drainErrors().empty());
}

}  // namespace
