// The NV_register_combiners enumerants and the few later OpenGL names the
// emulation stands on, with their published values.
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

// NV_register_combiners
constexpr GLenum REGISTER_COMBINERS = 0x8522;
constexpr GLenum VARIABLE_A = 0x8523;
constexpr GLenum VARIABLE_B = 0x8524;
constexpr GLenum VARIABLE_C = 0x8525;
constexpr GLenum VARIABLE_D = 0x8526;
constexpr GLenum VARIABLE_E = 0x8527;
constexpr GLenum VARIABLE_F = 0x8528;
constexpr GLenum VARIABLE_G = 0x8529;
constexpr GLenum CONSTANT_COLOR0 = 0x852A;
constexpr GLenum CONSTANT_COLOR1 = 0x852B;
constexpr GLenum PRIMARY_COLOR = 0x852C;
constexpr GLenum SECONDARY_COLOR = 0x852D;
constexpr GLenum SPARE0 = 0x852E;
constexpr GLenum SPARE1 = 0x852F;
constexpr GLenum DISCARD = 0x8530;
constexpr GLenum E_TIMES_F = 0x8531;
constexpr GLenum SPARE0_PLUS_SECONDARY_COLOR = 0x8532;
constexpr GLenum UNSIGNED_IDENTITY = 0x8536;
constexpr GLenum UNSIGNED_INVERT = 0x8537;
constexpr GLenum EXPAND_NORMAL = 0x8538;
constexpr GLenum EXPAND_NEGATE = 0x8539;
constexpr GLenum HALF_BIAS_NORMAL = 0x853A;
constexpr GLenum HALF_BIAS_NEGATE = 0x853B;
constexpr GLenum SIGNED_IDENTITY = 0x853C;
constexpr GLenum SIGNED_NEGATE = 0x853D;
constexpr GLenum SCALE_BY_TWO = 0x853E;
constexpr GLenum SCALE_BY_FOUR = 0x853F;
constexpr GLenum SCALE_BY_ONE_HALF = 0x8540;
constexpr GLenum BIAS_BY_NEGATIVE_ONE_HALF = 0x8541;
constexpr GLenum COMBINER_INPUT = 0x8542;
constexpr GLenum COMBINER_MAPPING = 0x8543;
constexpr GLenum COMBINER_COMPONENT_USAGE = 0x8544;
constexpr GLenum COMBINER_AB_DOT_PRODUCT = 0x8545;
constexpr GLenum COMBINER_CD_DOT_PRODUCT = 0x8546;
constexpr GLenum COMBINER_MUX_SUM = 0x8547;
constexpr GLenum COMBINER_SCALE = 0x8548;
constexpr GLenum COMBINER_BIAS = 0x8549;
constexpr GLenum COMBINER_AB_OUTPUT = 0x854A;
constexpr GLenum COMBINER_CD_OUTPUT = 0x854B;
constexpr GLenum COMBINER_SUM_OUTPUT = 0x854C;
constexpr GLenum MAX_GENERAL_COMBINERS = 0x854D;
constexpr GLenum NUM_GENERAL_COMBINERS = 0x854E;
constexpr GLenum COLOR_SUM_CLAMP = 0x854F;
constexpr GLenum COMBINER0 = 0x8550;

// NV_register_combiners2
constexpr GLenum PER_STAGE_CONSTANTS = 0x8535;

// The texture targets a unit may enable beyond OpenGL 1.1's (OpenGL 1.2 and 1.3, ARB_texture_rectangle)
constexpr GLenum TEXTURE_3D = 0x806F;
constexpr GLenum TEXTURE_RECTANGLE = 0x84F5;
constexpr GLenum TEXTURE_CUBE_MAP = 0x8513;
constexpr GLenum TEXTURE_CUBE_MAP_POSITIVE_X = 0x8515;

// Depth textures and their comparison beyond OpenGL 1.1's names
// (ARB_depth_texture, ARB_shadow, and the depth formats of OpenGL 3.0)
constexpr GLint DEPTH_COMPONENT16 = 0x81A5;
constexpr GLint DEPTH_COMPONENT24 = 0x81A6;
constexpr GLint DEPTH_COMPONENT32 = 0x81A7;
constexpr GLint DEPTH_COMPONENT32F = 0x8CAC;
constexpr GLint DEPTH_STENCIL = 0x84F9;
constexpr GLint DEPTH24_STENCIL8 = 0x88F0;
constexpr GLint DEPTH32F_STENCIL8 = 0x8CAD;
constexpr GLenum DEPTH_TEXTURE_MODE = 0x884B;
constexpr GLenum TEXTURE_COMPARE_MODE = 0x884C;
constexpr GLint COMPARE_R_TO_TEXTURE = 0x884E;

// ARB_multitexture / OpenGL 1.3
constexpr GLenum TEXTURE0 = 0x84C0;
constexpr GLenum ACTIVE_TEXTURE = 0x84E0;
constexpr GLenum MAX_TEXTURE_UNITS = 0x84E2;

// OpenGL 3.0 and 3.2: the extensions by index, the context's profile
constexpr GLenum NUM_EXTENSIONS = 0x821D;
constexpr GLenum CONTEXT_PROFILE_MASK = 0x9126;
constexpr GLint CONTEXT_CORE_PROFILE_BIT = 0x1;

// OpenGL 2.0 shading
constexpr GLenum FRAGMENT_SHADER = 0x8B30;
constexpr GLenum COMPILE_STATUS = 0x8B81;
constexpr GLenum LINK_STATUS = 0x8B82;
constexpr GLenum INFO_LOG_LENGTH = 0x8B84;
constexpr GLenum CURRENT_PROGRAM = 0x8B8D;

// How many general stages the emulation offers.
constexpr int MAX_STAGES = 8;
// Texture registers the emulation offers at most (the driver may offer fewer units).
constexpr int MAX_TEXTURE_REGISTERS = 8;

}  // namespace emulation
