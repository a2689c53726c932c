// glBegin .. glEnd: the current colour and coordinates go with every vertex,
// and glEnd draws the primitive through the program of the state.
#include "fixed_function/programs.h"
#include "fixed_function/submission.h"

#include <algorithm>

namespace fixed_function {

namespace {

bool drawableMode(GLenum mode) { return mode <= legacy::POLYGON; }

// OpenGL ES has no quads or polygons: quads become triangle pairs, a quad
// strip is a triangle strip, a polygon a triangle fan.
GLenum esMode(GLenum mode, std::vector<Vertex>& vertices) {
    switch (mode) {
    case legacy::QUADS: {
        std::vector<Vertex> triangles;
        for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
            for (std::size_t k : {0, 1, 2, 0, 2, 3}) triangles.push_back(vertices[i + k]);
        }
        vertices.swap(triangles);
        return es3::TRIANGLES;
    }
    case legacy::QUAD_STRIP:
        return es3::TRIANGLE_STRIP;
    case legacy::POLYGON:
        return es3::TRIANGLE_FAN;
    default:
        return mode;
    }
}

float clamped(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

}  // namespace

void glBegin(GLenum mode) {
    if (compiled([=] { glBegin(mode); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    if (!drawableMode(mode)) return raise(GL_INVALID_ENUM);
    context->insideBegin = true;
    context->primitive = mode;
    context->vertices.clear();
}

void glEnd() {
    if (compiled([] { glEnd(); })) return;
    Context* context = current();
    if (!context) return;
    if (!context->insideBegin) return raise(GL_INVALID_OPERATION);
    context->insideBegin = false;
    const GLenum mode = esMode(context->primitive, context->vertices);
    programs::useForPrimitive(*context);
    submit(mode, context->vertices);
    context->vertices.clear();
}

// OpenGL defines the rectangle as this polygon.
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
    const Context* context = current();
    if (context && context->insideBegin) return raise(GL_INVALID_OPERATION);
    glBegin(legacy::POLYGON);
    glVertex4f(x1, y1, 0, 1);
    glVertex4f(x2, y1, 0, 1);
    glVertex4f(x2, y2, 0, 1);
    glVertex4f(x1, y2, 0, 1);
    glEnd();
}

// The module keeps no vertex arrays and has no calls that would enable
// one, so these draw what OpenGL draws with every array disabled: nothing,
// after its checks of the arguments.
void glDrawArrays(GLenum mode, GLint /*first*/, GLsizei count) {
    const Context* context = current();
    if (!context) return;
    if (!drawableMode(mode)) return raise(GL_INVALID_ENUM);
    if (count < 0) return raise(GL_INVALID_VALUE);
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* /*indices*/) {
    const Context* context = current();
    if (!context) return;
    const bool indexType = type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_INT;
    if (!drawableMode(mode) || !indexType) return raise(GL_INVALID_ENUM);
    if (count < 0) return raise(GL_INVALID_VALUE);
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
}

void glArrayElement(GLint /*i*/) {}

void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    if (compiled([=] { glVertex4f(x, y, z, w); })) return;
    Context* context = current();
    if (!context || !context->insideBegin) return;
    Vertex vertex;
    vertex.position = {x, y, z, w};
    vertex.color = context->state.color;
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) vertex.texCoords[unit] = context->state.units[unit].texCoord;
    context->vertices.push_back(vertex);
}

// Colours are clamped as they are given: no lighting changes them.
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    if (compiled([=] { glColor4f(red, green, blue, alpha); })) return;
    if (Context* context = current()) {
        context->state.color = {clamped(red), clamped(green), clamped(blue), clamped(alpha)};
    }
}

void glMultiTexCoord4f(GLenum unit, GLfloat s, GLfloat t, GLfloat r, GLfloat q) {
    if (compiled([=] { glMultiTexCoord4f(unit, s, t, r, q); })) return;
    Context* context = current();
    if (!context) return;
    const GLenum index = unit - es3::TEXTURE0;
    if (index >= TEXTURE_UNITS) return raise(GL_INVALID_ENUM);
    context->state.units[index].texCoord = {s, t, r, q};
}

void glActiveTexture(GLenum unit) {
    if (compiled([=] { glActiveTexture(unit); })) return;
    Context* context = current();
    if (!context) return;
    const GLenum index = unit - es3::TEXTURE0;
    if (index >= TEXTURE_UNITS) return raise(GL_INVALID_ENUM);
    context->state.activeUnit = index;
    driver().activeTexture(unit);
}

}  // namespace fixed_function
