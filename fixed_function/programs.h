// The driver programs the module draws with: its vertex stage, linked to
// every fragment program a caller links alone; the fragment programs of the
// texture environment; the two programs of pixel rectangles and bitmaps.
#pragma once

#include "fixed_function/state.h"

namespace fixed_function {

namespace programs {

// Vertex attribute locations, for every program the module draws with.
constexpr GLuint POSITION = 0;
constexpr GLuint COLOR = 1;
constexpr GLuint TEXCOORD0 = 2;  // unit i at TEXCOORD0 + i

// Links a caller's program, with the module's vertex stage when it has
// only a fragment shader.
void link(GLuint program);
// Forgets what the module knew of a deleted program.
void forget(GLuint program);

// Makes the program for a primitive in the context's state current, with
// its uniforms set: the caller's own (glUseProgram) or the module's.
void useForPrimitive(Context& context);

// Compiles the vertex stage and builds the pixel programs, ahead of the
// first draw.
void prepare();
unsigned unitSampling(int unit);

enum class PixelKind { bitmap, image };
// Makes the program for a pixel rectangle or a bitmap current; the image is
// on texture unit 0, the colour is the bitmap's.
void useForPixels(PixelKind kind, const Vec4& color);

}  // namespace programs

}  // namespace fixed_function
