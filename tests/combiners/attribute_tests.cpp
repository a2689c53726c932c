// The combiner enable and state on the attribute stack: the groups the
// extension names, pushes compiled into display lists, and the stack limit.
#include "tests/combiners/combiner_fixture.h"

namespace {

using combiner_model::Bytes;

// The helpers read the enable, the state and the stack depth back through ordinary OpenGL queries,
// so the tests see what a program would see.
class CombinerAttributes : public CombinerTest {
protected:
    GLint generalCombiners() {
        GLint count = 0;
        glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &count);
        return count;
    }

    bool combinersEnabled() { return glIsEnabled(GL_REGISTER_COMBINERS_NV) == GL_TRUE; }

    GLint attributeDepth() {
        // Starts at -1 so that a query that writes nothing cannot pass for an empty stack.
        GLint depth = -1;
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
        return depth;
    }

    // A program whose colour is constant colour 0 whatever the vertex colour.
    void outputConstantColour0() {
        // Read back as bytes this is 255, 128, 0, 255, the half rounding up from 127.5.
        const GLfloat orange[4] = {1, 0.5f, 0, 1};
        api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, orange);
        // The final combiner's colour is AB + (1 - A)C + D, so with A, B and C at zero only D is
        // left; alpha comes straight from G.
        api.finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_C_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_D_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_G_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    }

    // Blue comes back when fixed-function drawing is in force, and constant colour 0 when the
    // combiners run after outputConstantColour0.
    Bytes drawBluePixel() {
        usePixelProjection();
        glColor4ub(0, 0, 255, 255);
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(1, 0);
        glVertex2f(1, 1);
        glVertex2f(0, 1);
        glEnd();
        return readPixels(0, 0, 1, 1)[0];
    }
};

// The push saves the enable while it is off. Drawing is checked as well as the flag, since a
// restored flag would not show a combiner program still in use.
TEST_F(CombinerAttributes, EnableGroupPopTurnsTheCombinersOffAgain) {
    outputConstantColour0();
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_REGISTER_COMBINERS_NV);
    EXPECT_TRUE(combinersEnabled());
    EXPECT_EQ(drawBluePixel(), (Bytes{255, 128, 0, 255}));
    glPopAttrib();
    EXPECT_FALSE(combinersEnabled());
    EXPECT_EQ(drawBluePixel(), (Bytes{0, 0, 255, 255})) << "fixed-function again";
    EXPECT_TRUE(drainErrors().empty());
}

// The enable group saves only enables, so the count set after the push outlives the pop.
TEST_F(CombinerAttributes, EnableGroupLeavesTheCombinerStateAlone) {
    glPushAttrib(GL_ENABLE_BIT);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 5);
    glPopAttrib();
    EXPECT_EQ(generalCombiners(), 5);
}

// Each setter after the push moves a value away from its initial one, so the checks after the pop
// can simply expect the initial state.
TEST_F(CombinerAttributes, TextureGroupPopRestoresStateAndEnable) {
    glPushAttrib(GL_TEXTURE_BIT);
    glEnable(GL_REGISTER_COMBINERS_NV);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 4);
    api.combinerParameteri(GL_COLOR_SUM_CLAMP_NV, GL_FALSE);
    const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    api.combinerParameterfv(GL_CONSTANT_COLOR1_NV, grey);
    api.combinerInput(GL_COMBINER3_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_TEXTURE1_ARB, GL_EXPAND_NORMAL_NV, GL_BLUE);
    // AB is a dot product here, and the extension then requires the sum output to be discarded;
    // otherwise the call would raise an error and the last check would fail.
    api.combinerOutput(GL_COMBINER3_NV, GL_RGB, GL_SPARE1_NV, GL_PRIMARY_COLOR_NV, GL_DISCARD_NV, GL_SCALE_BY_FOUR_NV,
                       GL_NONE, GL_TRUE, GL_FALSE, GL_TRUE);
    api.finalCombinerInput(GL_VARIABLE_G_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_INVERT_NV, GL_BLUE);
    glPopAttrib();

    EXPECT_FALSE(combinersEnabled());
    EXPECT_EQ(generalCombiners(), 1);
    // Starts at the value the test must not find, as the colour below starts at ones, so a query
    // that writes nothing fails.
    GLboolean clamp = GL_FALSE;
    glGetBooleanv(GL_COLOR_SUM_CLAMP_NV, &clamp);
    EXPECT_EQ(clamp, GL_TRUE);
    GLfloat colour[4] = {1, 1, 1, 1};
    glGetFloatv(GL_CONSTANT_COLOR1_NV, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 0.0f);
    GLint value = 0;
    api.getCombinerInputParameteriv(GL_COMBINER3_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_COMBINER_INPUT_NV, &value);
    EXPECT_EQ(value, GL_ZERO);
    api.getCombinerOutputParameteriv(GL_COMBINER3_NV, GL_RGB, GL_COMBINER_SCALE_NV, &value);
    EXPECT_EQ(value, GL_NONE);
    api.getCombinerOutputParameteriv(GL_COMBINER3_NV, GL_RGB, GL_COMBINER_AB_DOT_PRODUCT_NV, &value);
    EXPECT_EQ(value, GL_FALSE);
    api.getFinalCombinerInputParameteriv(GL_VARIABLE_G_NV, GL_COMBINER_INPUT_NV, &value);
    EXPECT_EQ(value, GL_SPARE0_NV);
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(CombinerAttributes, PushCompiledIntoAListTakesEffectWhenTheListRuns) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEndList();
    EXPECT_EQ(attributeDepth(), 0) << "compiled, not run";

    // The enable was off when the list was compiled and is on when it runs, so the value the pop
    // brings back shows which moment was saved.
    glEnable(GL_REGISTER_COMBINERS_NV);
    glCallList(list);
    EXPECT_EQ(attributeDepth(), 1);
    glDisable(GL_REGISTER_COMBINERS_NV);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 6);
    glPopAttrib();

    EXPECT_TRUE(combinersEnabled()) << "as it was when the list ran";
    EXPECT_EQ(generalCombiners(), 1);
    EXPECT_EQ(attributeDepth(), 0);
    EXPECT_TRUE(drainErrors().empty());
    glDeleteLists(list, 1);
}

// Had compiling pushed anything, the pop would find an entry, turn the enable off again and raise
// no underflow.
TEST_F(CombinerAttributes, CompilingAPushDoesNotPushAnything) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPushAttrib(GL_ENABLE_BIT);
    glEndList();
    glEnable(GL_REGISTER_COMBINERS_NV);
    glPopAttrib();  // nothing to pop: the driver reports the underflow
    EXPECT_TRUE(combinersEnabled());
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_STACK_UNDERFLOW});
    glDeleteLists(list, 1);
}

TEST_F(CombinerAttributes, CompileAndExecutePushesNowAndAgainWhenTheListRuns) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    glPushAttrib(GL_ENABLE_BIT);
    glEndList();
    glEnable(GL_REGISTER_COMBINERS_NV);
    glPopAttrib();
    EXPECT_FALSE(combinersEnabled());

    // The second round runs the other way: the enable is on at the call and off before the pop. A
    // replay of the value saved while compiling, which was off, would leave it off.
    glEnable(GL_REGISTER_COMBINERS_NV);
    glCallList(list);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glPopAttrib();
    EXPECT_TRUE(combinersEnabled());
    EXPECT_TRUE(drainErrors().empty());
    glDeleteLists(list, 1);
}

TEST_F(CombinerAttributes, SettersAndEnablesCompiledIntoAListRunWithIt) {
    const GLuint base = glGenLists(3);
    // Only the third name gets contents; the other two stay the empty lists that glGenLists made.
    glNewList(base + 2, GL_COMPILE);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 5);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEndList();
    EXPECT_EQ(generalCombiners(), 1);
    EXPECT_FALSE(combinersEnabled());

    // Through glCallLists with a list base, the way text is drawn.
    const GLubyte offsets[] = {0, 2};
    glListBase(base);
    // The offsets name base + 0, which is empty and does nothing, and base + 2, which holds the
    // setter and the enable.
    glCallLists(2, GL_UNSIGNED_BYTE, offsets);
    glListBase(0);
    EXPECT_EQ(generalCombiners(), 5);
    EXPECT_TRUE(combinersEnabled());
    EXPECT_TRUE(drainErrors().empty());
    glDeleteLists(base, 3);
}

TEST_F(CombinerAttributes, DeletedListNoLongerReplaysItsPush) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEndList();
    glDeleteLists(list, 1);
    // OpenGL ignores a call to a name that has no list, so the enable could only come on here from
    // a record kept after the deletion.
    glCallList(list);
    EXPECT_FALSE(combinersEnabled());
}

TEST_F(CombinerAttributes, StackStaysLevelWithTheDriversPastItsLimit) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &limit);
    ASSERT_GT(limit, 0);
    // Odd levels save the enable on and even levels save it off, so neighbouring entries differ
    // and a stack out of step by one shows up in the pops.
    for (GLint i = 0; i < limit; ++i) {
        (i % 2 ? glEnable : glDisable)(GL_REGISTER_COMBINERS_NV);
        glPushAttrib(GL_ENABLE_BIT);
    }
    // With a limit of 16, the last accepted push, number 15, saved on. Were the refused push
    // recorded too, the first pop would still give on, but the second would give level 15's on
    // where level 14's off is expected.
    glEnable(GL_REGISTER_COMBINERS_NV);
    glPushAttrib(GL_ENABLE_BIT);  // one too many: the driver refuses it
    // Draining here also clears the expected overflow, so the check at the end sees only errors
    // raised by the pops.
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_STACK_OVERFLOW});
    for (GLint i = limit - 1; i >= 0; --i) {
        glPopAttrib();
        EXPECT_EQ(combinersEnabled(), i % 2 == 1) << "pop " << limit - i;
    }
    EXPECT_EQ(attributeDepth(), 0);
    EXPECT_TRUE(drainErrors().empty());
}

}  // namespace
