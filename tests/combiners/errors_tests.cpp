// The extension's errors for bad arguments, reported through glGetError,
// and no error at all from calls with valid ones.
#include "tests/combiners/combiner_fixture.h"

#include "platform/linux/seams/seams_control.h"

#include <cctype>
#include <functional>
#include <string>

namespace {

// One row of the table below: the call to make and the single error it must leave. The description
// is also the source of the test's name.
struct BadCall {
    const char* what;
    GLenum error;
    std::function<void(CombinerApi&)> call;
};

class CombinerErrors : public CombinerTest, public ::testing::WithParamInterface<BadCall> {};

// Each call must raise its error once and change nothing: the state read
// back afterwards is the initial state.
TEST_P(CombinerErrors, BadArgumentsRaiseTheDocumentedErrorAndChangeNothing) {
    // The state is read before the call and again after the errors are drained, so an error raised
    // by the second reading cannot mix with the one under test; the last check of the test catches
    // it instead.
    const combiner_model::State before = combiner_model::State::fromCurrentContext(combinerProcAddress);
    GetParam().call(api);
    // Comparing with a one-element list checks both that the error is the right one and that no
    // other follows it.
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GetParam().error});
    const combiner_model::State after = combiner_model::State::fromCurrentContext(combinerProcAddress);
    // The stages are compared directly; shading the same fragment with both states also brings in
    // what shade() uses beyond them. The input colours differ, so an input that had been swapped
    // would tend to show in the result.
    combiner_model::Fragment fragment;
    fragment.primary = {10, 20, 30, 40};
    fragment.secondary = {50, 60, 70, 0};
    fragment.fog = {80, 90, 100, 255};
    EXPECT_EQ(after.generalCombiners, before.generalCombiners);
    EXPECT_EQ(combiner_model::shade(after, fragment), combiner_model::shade(before, fragment));
    GLint value = 0;
    // These two queries compare with fixed initial values rather than with the earlier reading,
    // and go through the getters themselves.
    api.getCombinerOutputParameteriv(GL_COMBINER0_NV, GL_RGB, GL_COMBINER_SUM_OUTPUT_NV, &value);
    EXPECT_EQ(value, GL_SPARE0_NV);
    api.getCombinerInputParameteriv(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_COMBINER_INPUT_NV, &value);
    EXPECT_EQ(value, GL_PRIMARY_COLOR_NV);
    EXPECT_TRUE(drainErrors().empty());
}

// A mapping that is valid for general and final inputs alike, so a row that uses it fails because
// of some other argument.
const GLenum ID = GL_UNSIGNED_IDENTITY_NV;

// Shortens the rows about outputs: it fixes stage 0 and no mux, and leaves both dot products off
// unless a row asks for them.
void output(CombinerApi& gl, GLenum portion, GLenum ab, GLenum cd, GLenum sum, GLenum scale, GLenum bias,
            GLboolean abDot = GL_FALSE, GLboolean cdDot = GL_FALSE) {
    gl.combinerOutput(GL_COMBINER0_NV, portion, ab, cd, sum, scale, bias, abDot, cdDot, GL_FALSE);
}

// A row has one bad argument, one forbidden combination or one call at the wrong time, with the
// rest valid, so the expected error has a single cause. GL_INVALID_ENUM stands for a token that
// does not belong in its position, GL_INVALID_OPERATION for tokens that are legal there but not
// together, and GL_INVALID_VALUE for a stage count out of range or a dot product in the alpha
// portion.
const BadCall BAD_CALLS[] = {
    {"no stages", GL_INVALID_VALUE, [](CombinerApi& gl) { gl.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 0); }},
    {"nine stages", GL_INVALID_VALUE,
     [](CombinerApi& gl) { gl.combinerParameterf(GL_NUM_GENERAL_COMBINERS_NV, 9.0f); }},
    {"nine stages by vector", GL_INVALID_VALUE,
     [](CombinerApi& gl) {
         // One more than the eight stages that the valid-calls test sets without error.
         const GLint nine = 9;
         gl.combinerParameteriv(GL_NUM_GENERAL_COMBINERS_NV, &nine);
     }},
    {"colour through the scalar setter", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.combinerParameteri(GL_CONSTANT_COLOR0_NV, 1); }},
    {"unknown parameter", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // Four values, so that a setter that read a whole colour would stay inside the array.
         const GLfloat values[4] = {};
         gl.combinerParameterfv(GL_COMBINER_INPUT_NV, values);
     }},
    {"stage beyond the last", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER7_NV + 1, GL_RGB, GL_VARIABLE_A_NV, GL_ZERO, ID, GL_RGB); }},
    {"portion RGBA", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_RGBA, GL_VARIABLE_A_NV, GL_ZERO, ID, GL_RGB); }},
    {"general variable E", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_E_NV, GL_ZERO, ID, GL_RGB); }},
    {"E times F in a general stage", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_E_TIMES_F_NV, ID, GL_RGB); }},
    {"texture unit the driver lacks", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // This is unit 31; the valid-calls test uses unit 7 as a legal input.
         gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_TEXTURE0_ARB + 31, ID, GL_RGB);
     }},
    {"unknown mapping", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // The mapping tokens are consecutive and the signed negate is the last, so adding one
         // leaves the range.
         gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_ZERO, GL_SIGNED_NEGATE_NV + 1, GL_RGB);
     }},
    {"component usage RED", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_ZERO, ID, GL_RED); }},
    {"RGB usage in the alpha portion", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_ZERO, ID, GL_RGB); }},
    {"blue usage in the RGB portion", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_ZERO, ID, GL_BLUE); }},
    {"fog alpha in a general stage", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_FOG, ID, GL_ALPHA); }},
    {"output to ZERO", GL_INVALID_ENUM,
     [](CombinerApi& gl) { output(gl, GL_RGB, GL_ZERO, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE); }},
    {"output to a constant colour", GL_INVALID_ENUM,
     [](CombinerApi& gl) { output(gl, GL_RGB, GL_DISCARD_NV, GL_CONSTANT_COLOR1_NV, GL_SPARE0_NV, GL_NONE, GL_NONE); }},
    {"unknown scale", GL_INVALID_ENUM,
     [](CombinerApi& gl) { output(gl, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_BLUE, GL_NONE); }},
    {"unknown bias", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // A legal token in the wrong position: it is a scale, passed as the bias.
         output(gl, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_SCALE_BY_TWO_NV);
     }},
    {"dot product in the alpha portion", GL_INVALID_VALUE,
     [](CombinerApi& gl) {
         // The three outputs raise no clash between registers, so the AB dot product is the only
         // thing wrong.
         output(gl, GL_ALPHA, GL_SPARE1_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE, GL_TRUE);
     }},
    {"CD dot product in the alpha portion", GL_INVALID_VALUE,
     [](CombinerApi& gl) {
         // The AB flag has to be written out to reach the CD one. CD is discarded here, and the
         // flag alone must still raise the error.
         output(gl, GL_ALPHA, GL_SPARE1_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE, GL_FALSE, GL_TRUE);
     }},
    {"half scale with the bias", GL_INVALID_OPERATION,
     [](CombinerApi& gl) {
         // The bias is refused with this scale, yet the valid-calls test passes it with a scale by
         // two, so the pair is what is wrong and not the bias.
         output(gl, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_SCALE_BY_ONE_HALF_NV,
                GL_BIAS_BY_NEGATIVE_ONE_HALF_NV);
     }},
    {"scale by four with the bias", GL_INVALID_OPERATION,
     [](CombinerApi& gl) {
         // Uses the alpha portion, so the scale and bias rule is checked there as well as for RGB.
         output(gl, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_SCALE_BY_FOUR_NV,
                GL_BIAS_BY_NEGATIVE_ONE_HALF_NV);
     }},
    {"two outputs to one register", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { output(gl, GL_RGB, GL_SPARE1_NV, GL_DISCARD_NV, GL_SPARE1_NV, GL_NONE, GL_NONE); }},
    {"ab and cd outputs to one register", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { output(gl, GL_RGB, GL_TEXTURE0_ARB, GL_TEXTURE0_ARB, GL_DISCARD_NV, GL_NONE, GL_NONE); }},
    {"cd and sum outputs to one register", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { output(gl, GL_ALPHA, GL_DISCARD_NV, GL_SPARE1_NV, GL_SPARE1_NV, GL_NONE, GL_NONE); }},
    {"cd and sum outputs to one register beside ab", GL_INVALID_OPERATION,
     [](CombinerApi& gl) {
         // AB has a register of its own and only CD and the sum collide, so a check that compared
         // the other outputs with AB alone would miss it.
         output(gl, GL_RGB, GL_SPARE0_NV, GL_PRIMARY_COLOR_NV, GL_PRIMARY_COLOR_NV, GL_NONE, GL_NONE);
     }},
    {"final variable beyond G", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_G_NV + 1, GL_ZERO, ID, GL_RGB); }},
    {"final signed mapping", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, GL_EXPAND_NORMAL_NV, GL_RGB); }},
    {"final unknown input", GL_INVALID_ENUM,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_A_NV, GL_DISCARD_NV, ID, GL_RGB); }},
    {"E times F into E", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_E_NV, GL_E_TIMES_F_NV, ID, GL_RGB); }},
    {"spare0 plus secondary into F", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_F_NV, GL_SPARE0_PLUS_SECONDARY_COLOR_NV, ID, GL_RGB); }},
    {"spare0 plus secondary into G", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_G_NV, GL_SPARE0_PLUS_SECONDARY_COLOR_NV, ID, GL_ALPHA); }},
    {"spare0 plus secondary into A", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_A_NV, GL_SPARE0_PLUS_SECONDARY_COLOR_NV, ID, GL_RGB); }},
    {"RGB usage for G", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_G_NV, GL_SPARE0_NV, ID, GL_RGB); }},
    {"blue usage for B", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_B_NV, GL_SPARE0_NV, ID, GL_BLUE); }},
    {"alpha of E times F", GL_INVALID_OPERATION,
     [](CombinerApi& gl) { gl.finalCombinerInput(GL_VARIABLE_B_NV, GL_E_TIMES_F_NV, ID, GL_ALPHA); }},
    {"input getter, bad stage", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // Stages run from GL_COMBINER0_NV to GL_COMBINER7_NV, so adding 8 gives the first token
         // past them. The value is only a place to write and is not read.
         GLint value;
         gl.getCombinerInputParameteriv(GL_COMBINER0_NV + 8, GL_RGB, GL_VARIABLE_A_NV, GL_COMBINER_INPUT_NV, &value);
     }},
    {"input getter, bad name", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // The scale belongs to a stage's outputs, so the input getter has to refuse a name that
         // the output getter knows.
         GLfloat value;
         gl.getCombinerInputParameterfv(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_COMBINER_SCALE_NV, &value);
     }},
    {"output getter, bad portion", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // The portion is GL_RGB or GL_ALPHA; GL_BLUE is legal only as a component usage.
         GLint value;
         gl.getCombinerOutputParameteriv(GL_COMBINER0_NV, GL_BLUE, GL_COMBINER_SCALE_NV, &value);
     }},
    {"output getter, bad name", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // The reverse of the input getter's bad name: an input parameter asked of the output
         // getter.
         GLfloat value;
         gl.getCombinerOutputParameterfv(GL_COMBINER0_NV, GL_RGB, GL_COMBINER_INPUT_NV, &value);
     }},
    {"final getter, bad variable", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // A stage token stands where one of the final variables A to G is expected.
         GLint value;
         gl.getFinalCombinerInputParameteriv(GL_COMBINER0_NV, GL_COMBINER_INPUT_NV, &value);
     }},
    {"final getter, bad name", GL_INVALID_ENUM,
     [](CombinerApi& gl) {
         // The mux setting belongs to the general stages' outputs and has no counterpart in the
         // final combiner.
         GLfloat value;
         gl.getFinalCombinerInputParameterfv(GL_VARIABLE_A_NV, GL_COMBINER_MUX_SUM_NV, &value);
     }},
    {"a setter between glBegin and glEnd", GL_INVALID_OPERATION,
     [](CombinerApi& gl) {
         // The count of 2 is valid, so the place of the call is the only mistake. glEnd has to
         // come before the test drains the errors, because glGetError is itself not allowed inside
         // a primitive.
         glBegin(GL_POINTS);
         gl.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 2);
         glEnd();
     }},
};

// GoogleTest does not accept spaces or commas in test names, so only letters and digits are kept:
// "nine stages" becomes "ninestages". Two descriptions that differ only in spaces or punctuation
// would end up with the same name.
INSTANTIATE_TEST_SUITE_P(Table, CombinerErrors, ::testing::ValuesIn(BAD_CALLS),
                         [](const ::testing::TestParamInfo<BadCall>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 // std::isalnum is undefined for negative values, which a plain
                                 // char may hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

class CombinerValidCalls : public CombinerTest {};

// Makes calls close to the limits that the bad rows cross, then reads the settings back through
// the extension's getters and each type of glGet.
TEST_F(CombinerValidCalls, LeaveNoErrorPending) {
    const GLfloat colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // Integer colours map the largest GLint to 1.0, so 0x7FFFFFFF is full intensity and 0x3FFFFFFF
    // is about one half.
    const GLint integers[4] = {0, 0x7FFFFFFF, 0x3FFFFFFF, 5};
    api.combinerParameterfv(GL_CONSTANT_COLOR0_NV, colour);
    api.combinerParameteriv(GL_CONSTANT_COLOR1_NV, integers);
    api.combinerParameterf(GL_COLOR_SUM_CLAMP_NV, 0.0f);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 8);
    // Fog is refused with alpha usage in a general stage, but its blue component is a legal input
    // to the alpha portion.
    api.combinerInput(GL_COMBINER7_NV, GL_ALPHA, GL_VARIABLE_D_NV, GL_FOG, GL_HALF_BIAS_NEGATE_NV, GL_BLUE);
    api.combinerInput(GL_COMBINER2_NV, GL_RGB, GL_VARIABLE_B_NV, GL_TEXTURE0_ARB + 7, GL_SIGNED_NEGATE_NV, GL_ALPHA);
    api.combinerOutput(GL_COMBINER1_NV, GL_RGB, GL_TEXTURE1_ARB, GL_SECONDARY_COLOR_NV, GL_SPARE1_NV,
                       GL_SCALE_BY_TWO_NV, GL_BIAS_BY_NEGATIVE_ONE_HALF_NV, GL_TRUE, GL_TRUE, GL_TRUE);
    // Discarding all three outputs is legal: the rule against sharing a register does not count
    // GL_DISCARD_NV.
    api.combinerOutput(GL_COMBINER1_NV, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_SCALE_BY_ONE_HALF_NV,
                       GL_NONE, GL_FALSE, GL_FALSE, GL_TRUE);
    api.finalCombinerInput(GL_VARIABLE_A_NV, GL_E_TIMES_F_NV, GL_UNSIGNED_INVERT_NV, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_D_NV, GL_SPARE0_PLUS_SECONDARY_COLOR_NV, ID, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_E_NV, GL_FOG, ID, GL_ALPHA);
    // G takes a single component, alpha or blue, where the table shows RGB refused.
    api.finalCombinerInput(GL_VARIABLE_G_NV, GL_FOG, ID, GL_BLUE);
    EXPECT_TRUE(drainErrors().empty());

    // Four elements each, because a constant colour fills all four although most queries here
    // return one.
    GLint i[4];
    GLfloat f[4];
    GLboolean b[4];
    GLdouble d[4];
    api.getCombinerInputParameteriv(GL_COMBINER2_NV, GL_RGB, GL_VARIABLE_B_NV, GL_COMBINER_MAPPING_NV, i);
    EXPECT_EQ(i[0], GL_SIGNED_NEGATE_NV);
    api.getCombinerInputParameterfv(GL_COMBINER7_NV, GL_ALPHA, GL_VARIABLE_D_NV, GL_COMBINER_COMPONENT_USAGE_NV, f);
    // The float getters return a token as its numeric value, so the token is converted for the
    // comparison.
    EXPECT_EQ(f[0], static_cast<GLfloat>(GL_BLUE));
    api.getCombinerOutputParameteriv(GL_COMBINER1_NV, GL_RGB, GL_COMBINER_CD_OUTPUT_NV, i);
    EXPECT_EQ(i[0], GL_SECONDARY_COLOR_NV);
    api.getCombinerOutputParameterfv(GL_COMBINER1_NV, GL_ALPHA, GL_COMBINER_MUX_SUM_NV, f);
    EXPECT_EQ(f[0], 1.0f);
    api.getFinalCombinerInputParameteriv(GL_VARIABLE_A_NV, GL_COMBINER_MAPPING_NV, i);
    EXPECT_EQ(i[0], GL_UNSIGNED_INVERT_NV);
    api.getFinalCombinerInputParameterfv(GL_VARIABLE_G_NV, GL_COMBINER_INPUT_NV, f);
    EXPECT_EQ(f[0], static_cast<GLfloat>(GL_FOG));
    glGetFloatv(GL_CONSTANT_COLOR0_NV, f);
    EXPECT_FLOAT_EQ(f[2], 0.3f);
    glGetIntegerv(GL_CONSTANT_COLOR1_NV, i);
    // The largest integer was stored as 1.0 and converts back to the same integer.
    EXPECT_EQ(i[1], 0x7FFFFFFF);
    glGetDoublev(GL_CONSTANT_COLOR1_NV, d);
    // 0x3FFFFFFF / 0x7FFFFFFF is just under 0.5; the tolerance covers that and the rounding to
    // float.
    EXPECT_NEAR(d[2], 0.5, 1e-6);
    glGetBooleanv(GL_COLOR_SUM_CLAMP_NV, b);
    EXPECT_EQ(b[0], GL_FALSE);
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, i);
    EXPECT_EQ(i[0], 8);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glGetBooleanv(GL_REGISTER_COMBINERS_NV, b);
    EXPECT_EQ(b[0], GL_TRUE);
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
    EXPECT_TRUE(drainErrors().empty());
}

// glGetError has three sources to merge here. The calls raise four errors but only three come
// back, because a GL error flag that is already set does not record the same error twice.
TEST_F(CombinerValidCalls, InjectedErrorsComeFirstThenTheEmulatedOnesThenTheDriversOwn) {
    seams::injectGLError(GL_OUT_OF_MEMORY);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 0);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 0);  // the flag is already set
    glEnable(0x7FFF);                                        // the driver's INVALID_ENUM
    EXPECT_EQ(drainErrors(), (std::vector<GLenum>{GL_OUT_OF_MEMORY, GL_INVALID_VALUE, GL_INVALID_ENUM}));
}

}  // namespace
