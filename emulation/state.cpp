/*
 * Supplies the state a register-combiner context starts from, and the rounding of constant
 * colours.
 */
#include "emulation/state.h"

#include <algorithm>
#include <cmath>

namespace emulation {

namespace {

PortionState initialPortion(GLenum usage) {
    PortionState portion;
    portion.variables[0] = {PRIMARY_COLOR, UNSIGNED_IDENTITY, usage};
    // An inverted zero reads as 1, so A times B passes the primary colour unchanged. C and D are
    // 0, so the sum sent to SPARE0 is the primary colour alone.
    portion.variables[1] = {GL_ZERO, UNSIGNED_INVERT, usage};
    portion.variables[2] = {GL_ZERO, UNSIGNED_IDENTITY, usage};
    portion.variables[3] = {GL_ZERO, UNSIGNED_IDENTITY, usage};
    return portion;
}

}  // namespace

CombinerState CombinerState::initial() {
    CombinerState state;
    for (StageState& stage : state.stages) {
        stage.rgb = initialPortion(GL_RGB);
        stage.alpha = initialPortion(GL_ALPHA);
    }
    // Fog alpha in A weighs B against the fog colour in C, and D adds nothing.
    state.finalInputs[FINAL_A] = {GL_FOG, UNSIGNED_IDENTITY, GL_ALPHA};
    state.finalInputs[FINAL_B] = {SPARE0_PLUS_SECONDARY_COLOR, UNSIGNED_IDENTITY, GL_RGB};
    state.finalInputs[FINAL_C] = {GL_FOG, UNSIGNED_IDENTITY, GL_RGB};
    state.finalInputs[FINAL_D] = {GL_ZERO, UNSIGNED_IDENTITY, GL_RGB};
    state.finalInputs[FINAL_E] = {GL_ZERO, UNSIGNED_IDENTITY, GL_RGB};
    state.finalInputs[FINAL_F] = {GL_ZERO, UNSIGNED_IDENTITY, GL_RGB};
    state.finalInputs[FINAL_G] = {SPARE0, UNSIGNED_IDENTITY, GL_ALPHA};
    return state;
}

int constantLevel(GLfloat component) {
    const double clamped = std::clamp(static_cast<double>(component), 0.0, 1.0);
    // Adding a half before the floor rounds to nearest: 0.25 gives 63.75, then 64.25, then 64.
    return static_cast<int>(std::floor(clamped * 255.0 + 0.5));
}

}  // namespace emulation
