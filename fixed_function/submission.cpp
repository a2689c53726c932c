#include "fixed_function/submission.h"

#include "fixed_function/programs.h"

namespace fixed_function {

namespace {

constexpr GLsizei FLOATS_PER_VERTEX = 4 * (2 + TEXTURE_UNITS);

// The vertex array and its buffer, made on first use and kept bound: nothing
// else in the driver's context draws from arrays.
void prepareArrays() {
    static bool prepared = false;
    static unsigned preparedIn = 0;
    if (prepared && preparedIn == driverGeneration()) return;
    prepared = true;
    preparedIn = driverGeneration();
    const es3::DriverEntryPoints& gl = driver();
    GLuint array = 0;
    GLuint buffer = 0;
    gl.genVertexArrays(1, &array);
    gl.bindVertexArray(array);
    gl.genBuffers(1, &buffer);
    gl.bindBuffer(es3::ARRAY_BUFFER, buffer);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    const auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<std::intptr_t>(floats * 4)); };
    gl.vertexAttribPointer(programs::POSITION, 4, es3::FLOAT, 0, stride, at(0));
    gl.vertexAttribPointer(programs::COLOR, 4, es3::FLOAT, 0, stride, at(4));
    gl.enableVertexAttribArray(programs::POSITION);
    gl.enableVertexAttribArray(programs::COLOR);
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        const GLuint location = programs::TEXCOORD0 + static_cast<GLuint>(unit);
        gl.vertexAttribPointer(location, 4, es3::FLOAT, 0, stride, at(8 + 4 * unit));
        gl.enableVertexAttribArray(location);
    }
}

}  // namespace

void submit(GLenum mode, const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    prepareArrays();
    static_assert(sizeof(Vertex) == FLOATS_PER_VERTEX * sizeof(float), "vertices are packed floats");
    const es3::DriverEntryPoints& gl = driver();
    gl.bufferData(es3::ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                  es3::STREAM_DRAW);
    gl.drawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace fixed_function
