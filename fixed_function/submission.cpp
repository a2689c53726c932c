#include "fixed_function/submission.h"

#include "fixed_function/programs.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fixed_function {

namespace {

constexpr GLsizei FLOATS_PER_VERTEX = 4 * (2 + TEXTURE_UNITS);
constexpr std::size_t RING_VERTICES = 1024;

constexpr std::size_t RECENT_DRAWS = 8;

struct Span {
    std::size_t first = 0;
    std::size_t count = 0;
};

// The ring's size in the driver, where the next draw's vertices go, and a
// copy of what the driver's buffer holds, so that a draw of vertices that
// are there already (a frame draws the same quads as the one before) sends
// none: an upload into a buffer earlier draws still read costs the driver
// a copy.
struct Ring {
    std::size_t capacity = 0;
    std::size_t next = 0;
    std::vector<Vertex> held;
    std::array<Span, RECENT_DRAWS> recent{};
    std::size_t newest = 0;
};

Ring ring;

// The vertex array and its buffer, made on first use (and after the driver
// lost its objects) and kept bound: nothing else in the driver's context
// draws from arrays.
void prepareArrays() {
    static unsigned preparedIn = 0;
    if (!remake(preparedIn)) return;
    ring = Ring{};
    const es3::DriverEntryPoints& gl = driver();
    GLuint array = 0;
    GLuint buffer = 0;
    gl.genVertexArrays(1, &array);
    gl.bindVertexArray(array);
    gl.genBuffers(1, &buffer);
    gl.bindBuffer(es3::ARRAY_BUFFER, buffer);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    const auto at = [](int floats) { return reinterpret_cast<const void*>(static_cast<std::intptr_t>(floats * 4)); };
    gl.vertexAttribPointer(programs::POSITION, 4, GL_FLOAT, 0, stride, at(0));
    gl.vertexAttribPointer(programs::COLOR, 4, GL_FLOAT, 0, stride, at(4));
    gl.enableVertexAttribArray(programs::POSITION);
    gl.enableVertexAttribArray(programs::COLOR);
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        const GLuint location = programs::TEXCOORD0 + static_cast<GLuint>(unit);
        gl.vertexAttribPointer(location, 4, GL_FLOAT, 0, stride, at(8 + 4 * unit));
        gl.enableVertexAttribArray(location);
    }
}

bool holds(const Span& span, const std::vector<Vertex>& vertices) {
    return span.count == vertices.size() &&
           std::memcmp(&ring.held[span.first], vertices.data(), span.count * sizeof(Vertex)) == 0;
}

// Where the driver's buffer holds these vertices as a recent draw left
// them, if it does.
const Span* heldAlready(const std::vector<Vertex>& vertices) {
    for (const Span& span : ring.recent) {
        if (holds(span, vertices)) return &span;
    }
    return nullptr;
}

Span upload(const std::vector<Vertex>& vertices) {
    const es3::DriverEntryPoints& gl = driver();
    const std::size_t count = vertices.size();
    if (count > ring.capacity) {
        ring.capacity = std::max(ring.capacity * 2, std::max(count, RING_VERTICES));
        gl.bufferData(es3::ARRAY_BUFFER, static_cast<GLsizeiptr>(ring.capacity * sizeof(Vertex)), nullptr,
                      es3::STREAM_DRAW);
        ring.held.assign(ring.capacity, Vertex{});
        ring.recent.fill(Span{});
        ring.next = 0;
    }
    if (ring.next + count > ring.capacity) ring.next = 0;
    gl.bufferSubData(es3::ARRAY_BUFFER, static_cast<GLintptr>(ring.next * sizeof(Vertex)),
                     static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices.data());
    std::copy(vertices.begin(), vertices.end(), ring.held.begin() + static_cast<std::ptrdiff_t>(ring.next));
    const Span span{ring.next, count};
    ring.newest = (ring.newest + 1) % RECENT_DRAWS;
    ring.recent[ring.newest] = span;
    ring.next += count;
    return span;
}

}  // namespace

// The buffer is a ring the draws fill one after the other, so that a draw
// rewrites no vertices an earlier draw of the frame may still be reading,
// and it is allocated again only to grow; vertices it holds already are
// drawn from where they are.
void submit(GLenum mode, const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    prepareArrays();
    static_assert(sizeof(Vertex) == FLOATS_PER_VERTEX * sizeof(float), "vertices are packed floats");
    const Span* held = heldAlready(vertices);
    const Span span = held ? *held : upload(vertices);
    driver().drawArrays(mode, static_cast<GLint>(span.first), static_cast<GLsizei>(span.count));
}

}  // namespace fixed_function
