// Vertices handed to the driver: one buffer, refilled for every draw.
#pragma once

#include "fixed_function/state.h"

namespace fixed_function {

// Draws the vertices with the current driver program, as an OpenGL ES
// primitive (quads already split).
void submit(GLenum mode, const std::vector<Vertex>& vertices);

}  // namespace fixed_function
