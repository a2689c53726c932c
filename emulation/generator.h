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

// How a unit's texels fill its register (the extension's texture table):
// a colour texture's as GL samples them; a depth texture's value in alpha
// alone, and with its compare mode COMPARE_R_TO_TEXTURE the comparison's
// result in all four, sampled through a shadow sampler. GL gives the depth
// in red, or in alpha where the texture's depth mode is ALPHA.
enum TexelKind : unsigned char { TEXEL_COLOUR, TEXEL_DEPTH, TEXEL_DEPTH_IN_ALPHA, TEXEL_SHADOW, TEXEL_SHADOW_IN_ALPHA };

// What a draw contributes besides the combiner state: the target each
// sampled unit samples and what its texels are, and the fog that makes the
// fog factor.
struct DrawConditions {
    TextureTarget targets[MAX_TEXTURE_REGISTERS] = {};
    TexelKind kinds[MAX_TEXTURE_REGISTERS] = {};
    unsigned sampling[MAX_TEXTURE_REGISTERS] = {};  // the language's number, where it specialises sampling
    bool fogEnabled = false;
    GLenum fogMode = GL_EXP;

    bool operator==(const DrawConditions& other) const {
        for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit) {
            if (targets[unit] != other.targets[unit] || kinds[unit] != other.kinds[unit] ||
                sampling[unit] != other.sampling[unit])
                return false;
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
