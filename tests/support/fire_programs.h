// The fire's two combiner programs as the fire is meant to load them, call
// by call, written down once for every test and apart from the code that
// loads them (fire/gl_init.cpp): the frames tests compare what start-up
// leaves in each context with these, and build their models from them.
#pragma once

#include "tests/support/combiner_model.h"

namespace fire_programs {

// The diffusion program: alpha = the mean of the alpha of units 0 to 3.
template <typename Sink>
void loadDiffusionProgram(Sink& sink) {
    // The model takes a constant as round(x * 255), so 0.25 becomes 64. Four texels of 200 then
    // give 2 * 64 * 200 / 255 = 100.39 in each half, stored as 100, and 200 in the end.
    const GLfloat quarter[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    // Only the alpha portions of the three stages are set. The RGB portions keep the state the
    // context had, which cannot show because the final combiner's A to D are all zero.
    sink.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 3);
    sink.combinerParameterfv(GL_CONSTANT_COLOR0_NV, quarter);
    const GLenum id = GL_UNSIGNED_IDENTITY_NV;
    const GLenum inv = GL_UNSIGNED_INVERT_NV;
    sink.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_CONSTANT_COLOR0_NV, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_B_NV, GL_TEXTURE0_ARB, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_D_NV, GL_TEXTURE1_ARB, id, GL_ALPHA);
    // The register gets only the sum, a quarter of unit 0 plus a quarter of unit 1. Stage 1 must
    // put its half in spare1, or this one would be lost before stage 2 adds them.
    sink.combinerOutput(GL_COMBINER0_NV, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE,
                        GL_FALSE, GL_FALSE, GL_FALSE);
    sink.combinerInput(GL_COMBINER1_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_CONSTANT_COLOR0_NV, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER1_NV, GL_ALPHA, GL_VARIABLE_B_NV, GL_TEXTURE2_ARB, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER1_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER1_NV, GL_ALPHA, GL_VARIABLE_D_NV, GL_TEXTURE3_ARB, id, GL_ALPHA);
    sink.combinerOutput(GL_COMBINER1_NV, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE1_NV, GL_NONE, GL_NONE,
                        GL_FALSE, GL_FALSE, GL_FALSE);
    sink.combinerInput(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_SPARE0_NV, id, GL_ALPHA);
    // Zero under the inverting mapping reads as 1 - 0 = 1, so the stage gives spare0 + spare1.
    // Four texels of 255 make 128 + 128 = 256, which the clamp holds at 255.
    sink.combinerInput(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_B_NV, GL_ZERO, inv, GL_ALPHA);
    sink.combinerInput(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_C_NV, GL_SPARE1_NV, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER2_NV, GL_ALPHA, GL_VARIABLE_D_NV, GL_ZERO, inv, GL_ALPHA);
    sink.combinerOutput(GL_COMBINER2_NV, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE,
                        GL_FALSE, GL_FALSE, GL_FALSE);
    sink.finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_B_NV, GL_ZERO, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_C_NV, GL_ZERO, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_D_NV, GL_ZERO, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_G_NV, GL_SPARE0_NV, id, GL_ALPHA);
}

// The palette program: intensity in unit 0's alpha to black, red, yellow.
template <typename Sink>
void loadPaletteProgram(Sink& sink) {
    const GLfloat red[4] = {1, 0, 0, 0};
    const GLfloat green[4] = {0, 1, 0, 0};
    sink.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 3);
    sink.combinerParameterfv(GL_CONSTANT_COLOR0_NV, red);
    sink.combinerParameterfv(GL_CONSTANT_COLOR1_NV, green);
    const GLenum id = GL_UNSIGNED_IDENTITY_NV;
    // The alpha of unit 0 is spread over the three colour components and multiplied by one, an
    // inverted zero. The doubling on output clamps: an intensity of 127 gives 254, and 128 or more
    // gives 255.
    sink.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_TEXTURE0_ARB, id, GL_ALPHA);
    sink.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
    sink.combinerOutput(GL_COMBINER0_NV, GL_RGB, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_SCALE_BY_TWO_NV,
                        GL_NONE, GL_FALSE, GL_FALSE, GL_FALSE);
    sink.combinerInput(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE0_NV, id, GL_RGB);
    sink.combinerInput(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_B_NV, GL_CONSTANT_COLOR0_NV, id, GL_RGB);
    sink.combinerInput(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_C_NV, GL_SPARE0_NV, id, GL_RGB);
    sink.combinerInput(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_D_NV, GL_SPARE0_NV, id, GL_RGB);
    // From the doubled intensity x, x times red replaces the interpolated colour in the primary
    // register, and x squared goes to spare1. For an intensity of 64, x is 128 and its square 128
    // * 128 / 255 = 64.25, stored as 64.
    sink.combinerOutput(GL_COMBINER1_NV, GL_RGB, GL_PRIMARY_COLOR_NV, GL_SPARE1_NV, GL_DISCARD_NV, GL_NONE, GL_NONE,
                        GL_FALSE, GL_FALSE, GL_FALSE);
    sink.combinerInput(GL_COMBINER2_NV, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE1_NV, id, GL_RGB);
    // Spare0's alpha is not the doubled intensity in its RGB: these calls set RGB portions only,
    // so it depends on the state of the alpha portions.
    sink.combinerInput(GL_COMBINER2_NV, GL_RGB, GL_VARIABLE_B_NV, GL_SPARE0_NV, id, GL_ALPHA);
    sink.combinerOutput(GL_COMBINER2_NV, GL_RGB, GL_SPARE1_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_FALSE,
                        GL_FALSE, GL_FALSE);
    // A B passes spare1 to green alone and D adds the red term, so green never exceeds red, and
    // both at full make yellow.
    sink.finalCombinerInput(GL_VARIABLE_A_NV, GL_SPARE1_NV, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_B_NV, GL_CONSTANT_COLOR1_NV, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_C_NV, GL_ZERO, id, GL_RGB);
    sink.finalCombinerInput(GL_VARIABLE_D_NV, GL_PRIMARY_COLOR_NV, id, GL_RGB);
}

// The state a new context's combiners have after the program is loaded.
combiner_model::State diffusionProgram();
combiner_model::State paletteProgram();

}  // namespace fire_programs
