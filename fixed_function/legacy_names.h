// The OpenGL 1.x enumerants the module takes from its callers (values as
// published) that emulation/gl_names.h does not declare; everything it
// calls is OpenGL ES 3.0 (es3.h).
#pragma once

#include "fixed_function/es3.h"

namespace legacy {

constexpr GLenum STACK_OVERFLOW = 0x0503;
constexpr GLenum STACK_UNDERFLOW = 0x0504;

constexpr GLenum QUADS = 0x0007;
constexpr GLenum QUAD_STRIP = 0x0008;
// drawableMode accepts each mode up to this value, so it has to stay the largest primitive.
constexpr GLenum POLYGON = 0x0009;

// The attribute bits (the colour and depth buffer bits are es3.h's clear bits).
constexpr GLbitfield CURRENT_BIT = 0x00000001;
// Callers join these with OR for glPushAttrib, so each needs a single bit of its own: CURRENT_BIT
// with FOG_BIT gives 0x81.
constexpr GLbitfield LIGHTING_BIT = 0x00000040;
constexpr GLbitfield FOG_BIT = 0x00000080;
constexpr GLbitfield ACCUM_BUFFER_BIT = 0x00000200;
constexpr GLbitfield VIEWPORT_BIT = 0x00000800;
constexpr GLbitfield TRANSFORM_BIT = 0x00001000;
constexpr GLbitfield HINT_BIT = 0x00008000;
constexpr GLbitfield LIST_BIT = 0x00020000;
constexpr GLbitfield SCISSOR_BIT = 0x00080000;
constexpr GLbitfield POLYGON_BIT = 0x00000008;

constexpr GLenum MODELVIEW = 0x1700;
constexpr GLenum PROJECTION = 0x1701;
constexpr GLenum TEXTURE = 0x1702;

constexpr GLenum FLAT = 0x1D00;
constexpr GLenum SMOOTH = 0x1D01;
constexpr GLenum PERSPECTIVE_CORRECTION_HINT = 0x0C50;

// OpenGL ES 3.0 has none of these six switches: its glEnable answers them with GL_INVALID_ENUM.
constexpr GLenum LIGHTING = 0x0B50;
constexpr GLenum ALPHA_TEST = 0x0BC0;
constexpr GLenum NORMALIZE = 0x0BA1;
constexpr GLenum COLOR_MATERIAL = 0x0B57;
constexpr GLenum LINE_STIPPLE = 0x0B24;
constexpr GLenum POLYGON_STIPPLE = 0x0B42;

constexpr GLenum CURRENT_COLOR = 0x0B00;
constexpr GLenum CURRENT_RASTER_POSITION = 0x0B07;
constexpr GLenum CURRENT_RASTER_POSITION_VALID = 0x0B08;
constexpr GLenum LIST_MODE = 0x0B30;
constexpr GLenum MAX_LIST_NESTING = 0x0B31;
constexpr GLenum MATRIX_MODE = 0x0BA0;
constexpr GLenum VIEWPORT = 0x0BA2;
constexpr GLenum MODELVIEW_STACK_DEPTH = 0x0BA3;
constexpr GLenum PROJECTION_STACK_DEPTH = 0x0BA4;
constexpr GLenum MODELVIEW_MATRIX = 0x0BA6;
constexpr GLenum PROJECTION_MATRIX = 0x0BA7;
constexpr GLenum ATTRIB_STACK_DEPTH = 0x0BB0;
constexpr GLenum MAX_MODELVIEW_STACK_DEPTH = 0x0D36;
constexpr GLenum MAX_PROJECTION_STACK_DEPTH = 0x0D38;
constexpr GLenum MAX_TEXTURE_SIZE = 0x0D33;
constexpr GLenum SHADE_MODEL = 0x0B54;
constexpr GLenum DEPTH_FUNC = 0x0B74;
constexpr GLenum DEPTH_WRITEMASK = 0x0B72;
constexpr GLenum DEPTH_CLEAR_VALUE = 0x0B73;
constexpr GLenum COLOR_CLEAR_VALUE = 0x0C22;
constexpr GLenum BLEND_SRC = 0x0BE1;
constexpr GLenum BLEND_DST = 0x0BE0;
// The same number as BLEND_EQUATION_RGB in OpenGL ES 3.0.
constexpr GLenum BLEND_EQUATION = 0x8009;
constexpr GLenum RED_BITS = 0x0D52;
constexpr GLenum GREEN_BITS = 0x0D53;
constexpr GLenum BLUE_BITS = 0x0D54;
constexpr GLenum ALPHA_BITS = 0x0D55;
constexpr GLenum DEPTH_BITS = 0x0D56;
constexpr GLenum STENCIL_BITS = 0x0D57;

constexpr GLenum ACTIVE_TEXTURE = 0x84E0;
constexpr GLenum CLIENT_ACTIVE_TEXTURE = 0x84E1;
constexpr GLenum MAX_TEXTURE_UNITS = 0x84E2;
constexpr GLenum CURRENT_PROGRAM = 0x8B8D;

constexpr GLenum TEXTURE_ENV = 0x2300;
constexpr GLenum TEXTURE_ENV_MODE = 0x2200;
constexpr GLenum TEXTURE_ENV_COLOR = 0x2201;
constexpr GLenum MODULATE = 0x2100;
constexpr GLenum DECAL = 0x2101;
constexpr GLenum REPLACE = 0x1E01;
constexpr GLenum ADD = 0x0104;
constexpr GLenum TEXTURE_BORDER_COLOR = 0x1004;
// OpenGL ES 3.0 has neither this wrap mode nor the border one below.
constexpr GLenum CLAMP = 0x2900;
constexpr GLenum CLAMP_TO_BORDER = 0x812D;
constexpr GLenum LUMINANCE8 = 0x8040;
constexpr GLenum RGB8 = 0x8051;
// glPixelStorei keeps this one in the context and returns before its driver call, since OpenGL ES
// 3.0 has no such parameter.
constexpr GLenum UNPACK_LSB_FIRST = 0x0CF1;
constexpr GLenum BITMAP = 0x1A00;

}  // namespace legacy
