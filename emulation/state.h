// The register-combiner state of one rendering context, as the extension's
// setters leave it and its getters report it.
#pragma once

#include "emulation/tokens.h"

namespace emulation {

// Where one input variable takes its value from.
struct VariableInput {
    GLenum input;
    GLenum mapping;
    GLenum componentUsage;
};

// The RGB or the alpha half of a general stage: variables A to D and the output operation.
struct PortionState {
    VariableInput variables[4];
    GLenum abOutput = DISCARD;
    GLenum cdOutput = DISCARD;
    GLenum sumOutput = SPARE0;
    GLenum scale = GL_NONE;
    GLenum bias = GL_NONE;
    bool abDotProduct = false;
    bool cdDotProduct = false;
    bool muxSum = false;
};

struct StageState {
    PortionState rgb;
    PortionState alpha;
};

enum FinalVariable { FINAL_A, FINAL_B, FINAL_C, FINAL_D, FINAL_E, FINAL_F, FINAL_G, FINAL_VARIABLES };

struct CombinerState {
    int generalCombiners = 1;
    bool colorSumClamp = true;
    GLfloat constantColor[2][4] = {};
    // NV_register_combiners2: while enabled, each general stage reads its own constant colours.
    bool perStageConstants = false;
    GLfloat stageConstantColor[MAX_STAGES][2][4] = {};
    StageState stages[MAX_STAGES];
    VariableInput finalInputs[FINAL_VARIABLES];

    // The extension's documented initial state.
    static CombinerState initial();
};

// A constant colour component as the combiners hold it: a whole number of 255ths.
int constantLevel(GLfloat component);

}  // namespace emulation
