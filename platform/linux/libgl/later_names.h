// The names after OpenGL 1.1 that the layer's own code asks the driver
// about and the emulation does not declare (emulation/tokens.h has the
// others), with their published values.
#pragma once

#include "emulation/gl_names.h"

namespace layerGL {

constexpr GLenum VERTEX_SHADER = 0x8B31;                // OpenGL 2.0
constexpr GLenum COLOR_SUM = 0x8458;                    // EXT_secondary_color, OpenGL 1.4
constexpr GLenum FRAGMENT_PROGRAM = 0x8804;             // ARB_fragment_program
constexpr GLenum PIXEL_UNPACK_BUFFER_BINDING = 0x88EF;  // OpenGL 2.1

}  // namespace layerGL
