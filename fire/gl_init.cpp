/*
 * Sets up two contexts that share one set of fixed state but run different register-combiner
 * programs. The pbuffer's program averages four texture samples into alpha, and the window's turns
 * that alpha into red and green. The calls act on whichever context is current, so GLInit makes
 * each one current before its viewport, state, constants and program, and ends with the window's
 * context current.
 */
#include "fire/gl_init.h"

#include "fire/color.h"
#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "gl/extensions.h"
#include "gl/pbuffer.h"

namespace {

const Color pbufferClearColor{0.0f, 0.0f, 0.0f, 0.0f};
const Color windowClearColor{0.0f, 0.0f, 0.0f, 0.0f};
const Color windowConstantColor0{1.0f, 0.0f, 0.0f, 0.0f};
const Color windowConstantColor1{0.0f, 1.0f, 0.0f, 0.0f};
// Both programs fill stages 0 to 2, so a stage added to either needs this count raised.
const int generalCombinersUsed = 3;

void setCommonState(const Color& clearColor) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With near 1 and far -1 the projection is the identity, z included: a vertex at z = 0 lands
    // at depth 0.5 under the default depth range.
    glOrtho(-1, 1, -1, 1, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glClearColor(clearColor.red, clearColor.green, clearColor.blue, clearColor.alpha);
    glColor4f(1, 1, 1, 1);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equality has to pass, because the fire step draws its passes over each other at the same
    // depth within one clear.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glCombinerParameteriNV(GL_NUM_GENERAL_COMBINERS_NV, generalCombinersUsed);
}

void alphaInput(GLenum stage, GLenum variable, GLenum input, GLenum mapping) {
    glCombinerInputNV(stage, GL_ALPHA, variable, input, mapping, GL_ALPHA);
}

// Keeps AB + CD alone, unscaled and unbiased; the last GL_FALSE selects the plain sum instead of
// the mux.
void alphaSumOutput(GLenum stage, GLenum sumOutput) {
    glCombinerOutputNV(stage, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, sumOutput, GL_NONE, GL_NONE, GL_FALSE, GL_FALSE,
                       GL_FALSE);
}

// Output alpha = (t0 + t1 + t2 + t3) / 4, the weights coming from constant
// colour 0; output RGB = 0.
void loadPbufferProgram() {
    // Stage 0 puts (t0 + t1) / 4 in spare 0 and stage 1 puts (t2 + t3) / 4 in spare 1; stage 2
    // adds them, zero inverted serving as the factor 1. Samples 0.8, 0.4, 0.4 and 0 give 0.3 and
    // 0.1, hence 0.4. Weighting before adding keeps the sums within 1, so nothing is clamped.
    alphaInput(GL_COMBINER0_NV, GL_VARIABLE_A_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER0_NV, GL_VARIABLE_B_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER0_NV, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER0_NV, GL_VARIABLE_D_NV, GL_TEXTURE1_ARB, GL_UNSIGNED_IDENTITY_NV);
    alphaSumOutput(GL_COMBINER0_NV, GL_SPARE0_NV);
    alphaInput(GL_COMBINER1_NV, GL_VARIABLE_A_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER1_NV, GL_VARIABLE_B_NV, GL_TEXTURE2_ARB, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER1_NV, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER1_NV, GL_VARIABLE_D_NV, GL_TEXTURE3_ARB, GL_UNSIGNED_IDENTITY_NV);
    alphaSumOutput(GL_COMBINER1_NV, GL_SPARE1_NV);
    alphaInput(GL_COMBINER2_NV, GL_VARIABLE_A_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER2_NV, GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV);
    alphaInput(GL_COMBINER2_NV, GL_VARIABLE_C_NV, GL_SPARE1_NV, GL_UNSIGNED_IDENTITY_NV);
    alphaInput(GL_COMBINER2_NV, GL_VARIABLE_D_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV);
    alphaSumOutput(GL_COMBINER2_NV, GL_SPARE0_NV);
    // The final stage computes AB + (1 - A)C + D for colour, which four zeros make black; G alone
    // carries the average out as alpha.
    glFinalCombinerInputNV(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_C_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_D_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_G_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
}

// A component usage of GL_ALPHA spreads the input's alpha over red, green and blue.
void rgbInput(GLenum stage, GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage) {
    glCombinerInputNV(stage, GL_RGB, variable, input, mapping, componentUsage);
}

void rgbOutput(GLenum stage, GLenum abOutput, GLenum cdOutput, GLenum scale) {
    glCombinerOutputNV(stage, GL_RGB, abOutput, cdOutput, GL_DISCARD_NV, scale, GL_NONE, GL_FALSE, GL_FALSE, GL_FALSE);
}

// With h the intensity on unit 0 and s = min(2h, 1): RGB = (s, s * s * a0, 0).
void loadWindowProgram() {
    // Stage 0 doubles h into spare 0, clamped at 1. Stage 1 makes (s, 0, 0) and s * s from it, and
    // stage 2 multiplies the square by a0, the alpha of spare 0. An h of 0.25 gives s = 0.5 and
    // the colour (0.5, 0.25 * a0, 0); from h = 0.5 upwards red stays at 1.
    rgbInput(GL_COMBINER0_NV, GL_VARIABLE_A_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    rgbInput(GL_COMBINER0_NV, GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
    rgbOutput(GL_COMBINER0_NV, GL_SPARE0_NV, GL_DISCARD_NV, GL_SCALE_BY_TWO_NV);
    rgbInput(GL_COMBINER1_NV, GL_VARIABLE_A_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    rgbInput(GL_COMBINER1_NV, GL_VARIABLE_B_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    rgbInput(GL_COMBINER1_NV, GL_VARIABLE_C_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    rgbInput(GL_COMBINER1_NV, GL_VARIABLE_D_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    // The primary colour register serves as storage for the red term here, so the vertex colour is
    // gone for later stages.
    rgbOutput(GL_COMBINER1_NV, GL_PRIMARY_COLOR_NV, GL_SPARE1_NV, GL_NONE);
    rgbInput(GL_COMBINER2_NV, GL_VARIABLE_A_NV, GL_SPARE1_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    rgbInput(GL_COMBINER2_NV, GL_VARIABLE_B_NV, GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    rgbOutput(GL_COMBINER2_NV, GL_SPARE1_NV, GL_DISCARD_NV, GL_NONE);
    // A times B keeps the green of spare 1, as constant colour 1 is (0, 1, 0), and D adds the red
    // term.
    glFinalCombinerInputNV(GL_VARIABLE_A_NV, GL_SPARE1_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_B_NV, GL_CONSTANT_COLOR1_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_C_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glFinalCombinerInputNV(GL_VARIABLE_D_NV, GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
}

}  // namespace

bool GLInit() {
    pbuffer.makeCurrent();
    glViewport(0, 0, fireWidth, fireHeight);
    setCommonState(pbufferClearColor);
    // The temporary colour lives until the call returns, long enough for the pointer into it.
    glCombinerParameterfvNV(GL_CONSTANT_COLOR0_NV, (white * 0.25f).components());
    loadPbufferProgram();

    window.makeCurrent();
    // A window of height 0 gets a viewport one pixel high.
    glViewport(0, 0, window.width, window.height == 0 ? 1 : window.height);
    setCommonState(windowClearColor);
    glCombinerParameterfvNV(GL_CONSTANT_COLOR0_NV, windowConstantColor0.components());
    glCombinerParameterfvNV(GL_CONSTANT_COLOR1_NV, windowConstantColor1.components());
    loadWindowProgram();
    return true;
}
