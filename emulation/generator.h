// Writes the fragment program that computes what the register combiners
// compute for one state (see generator.cpp for the arithmetic), in the
// driver's shading language (driver.h).
#pragma once

#include "emulation/constant_folding.h"
#include "emulation/driver.h"
#include "emulation/liveness.h"
#include "emulation/state.h"

#include <string>

namespace emulation {

// What a draw contributes besides the combiner state: which of the sampled
// units have GL_TEXTURE_2D enabled, and the fog that makes the fog factor.
struct DrawConditions {
    unsigned enabledUnits = 0;
    bool fogEnabled = false;
    GLenum fogMode = GL_EXP;

    bool operator==(const DrawConditions& other) const {
        return enabledUnits == other.enabledUnits && fogEnabled == other.fogEnabled && fogMode == other.fogMode;
    }
};

// Uniform names of the generated programs.
constexpr const char* CONSTANT0_UNIFORM = "cc0";
constexpr const char* CONSTANT1_UNIFORM = "cc1";
std::string samplerUniform(int unit);

// The constant colour parts that `folding` folds are written in as its levels; the rest are uniforms.
std::string generateFragmentProgram(const CombinerState& state, const Liveness& liveness,
                                    const DrawConditions& conditions, int textureUnits,
                                    const ConstantFolding& folding = {},
                                    const ShadingLanguage& language = ShadingLanguage{});

}  // namespace emulation
