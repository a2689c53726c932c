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

// The texture target a unit samples: of those it has enabled, the one of
// GL's highest priority (cube map, 3D, rectangle, 2D, 1D), or none.
enum TextureTarget : unsigned char { TARGET_NONE, TARGET_1D, TARGET_2D, TARGET_RECTANGLE, TARGET_3D, TARGET_CUBE_MAP };

constexpr unsigned targetBit(TextureTarget target) { return 1u << target; }

// What a draw contributes besides the combiner state: the target each
// sampled unit samples, and the fog that makes the fog factor.
struct DrawConditions {
    TextureTarget targets[MAX_TEXTURE_REGISTERS] = {};
    bool fogEnabled = false;
    GLenum fogMode = GL_EXP;

    bool operator==(const DrawConditions& other) const {
        for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit) {
            if (targets[unit] != other.targets[unit]) return false;
        }
        return fogEnabled == other.fogEnabled && fogMode == other.fogMode;
    }
};

// Uniform names of the generated programs.
constexpr const char* CONSTANT0_UNIFORM = "cc0";
constexpr const char* CONSTANT1_UNIFORM = "cc1";
// The per-stage constant colours: element 2 s + c is stage s's colour c.
constexpr const char* STAGE_CONSTANTS_UNIFORM = "scc";
std::string samplerUniform(int unit);

// The constant colour parts that `folding` folds are written in as its levels; the rest are uniforms.
// Empty when the language cannot sample a unit's target (GLSL ES: 2D only).
std::string generateFragmentProgram(const CombinerState& state, const Liveness& liveness,
                                    const DrawConditions& conditions, int textureUnits,
                                    const ConstantFolding& folding = {},
                                    const ShadingLanguage& language = ShadingLanguage{});

}  // namespace emulation
