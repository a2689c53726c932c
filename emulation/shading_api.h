// The driver's OpenGL 2.0 shading entry points (and glActiveTexture), looked
// up once, on first use, through the platform's procAddress (so with a
// context current, as wglGetProcAddress needs).
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

struct ShadingApi {
    GLuint(APIENTRY* createShader)(GLenum type) = nullptr;
    void(APIENTRY* shaderSource)(GLuint shader, GLsizei count, const GLchar* const* strings,
                                 const GLint* lengths) = nullptr;
    void(APIENTRY* compileShader)(GLuint shader) = nullptr;
    void(APIENTRY* getShaderiv)(GLuint shader, GLenum pname, GLint* params) = nullptr;
    void(APIENTRY* getShaderInfoLog)(GLuint shader, GLsizei size, GLsizei* length, GLchar* log) = nullptr;
    void(APIENTRY* deleteShader)(GLuint shader) = nullptr;
    GLuint(APIENTRY* createProgram)() = nullptr;
    void(APIENTRY* attachShader)(GLuint program, GLuint shader) = nullptr;
    void(APIENTRY* linkProgram)(GLuint program) = nullptr;
    void(APIENTRY* getProgramiv)(GLuint program, GLenum pname, GLint* params) = nullptr;
    void(APIENTRY* getProgramInfoLog)(GLuint program, GLsizei size, GLsizei* length, GLchar* log) = nullptr;
    void(APIENTRY* deleteProgram)(GLuint program) = nullptr;
    void(APIENTRY* useProgram)(GLuint program) = nullptr;
    GLint(APIENTRY* getUniformLocation)(GLuint program, const GLchar* name) = nullptr;
    void(APIENTRY* uniform1i)(GLint location, GLint value) = nullptr;
    void(APIENTRY* uniform4f)(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) = nullptr;
    void(APIENTRY* uniform4fv)(GLint location, GLsizei count, const GLfloat* values) = nullptr;
    void(APIENTRY* activeTexture)(GLenum unit) = nullptr;

    // True when every entry point was found.
    bool complete() const;
};

// The process's table, filled on first use.
const ShadingApi& shadingApi();

}  // namespace emulation
