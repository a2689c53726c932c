// The OpenGL 2.0 shading calls (and the later ones the module must see) by
// name: linking, binding and deleting programs and the active texture unit
// go through the module; the rest are the driver's own.
#include "fixed_function/programs.h"

#include <cstring>

namespace fixed_function {

namespace {

// Linking goes through the module so that a program with only a fragment shader gets its vertex
// stage.
void APIENTRY linkProgram(GLuint program) { programs::link(program); }

// The name is recorded as well as passed on, because useForPrimitive chooses between the caller's
// program and the module's, and the CURRENT_PROGRAM query answers from it.
void APIENTRY useProgram(GLuint program) {
    Context* context = current();
    if (!context) return;
    context->userProgram = program;
    driver().useProgram(program);
}

void APIENTRY deleteProgram(GLuint program) {
    Context* context = current();
    // From here on the context counts as having no program of the caller's.
    if (context && context->userProgram == program) context->userProgram = 0;
    // The driver may give the same name to a later program, which must not inherit what was known
    // of this one.
    programs::forget(program);
    driver().deleteProgram(program);
}

void APIENTRY activeTexture(GLenum unit) { glActiveTexture(unit); }

void APIENTRY blendEquation(GLenum mode) { glBlendEquation(mode); }

// The result has lost its signature; the caller must cast it back to the function's real type
// before calling it.
template <typename Pointer>
Function asFunction(Pointer pointer) {
    return reinterpret_cast<Function>(pointer);
}

}  // namespace

// Looks a name up by exact, case-sensitive comparison. A null or unlisted name gives null, even if
// the driver has such a function, so a new call needs its own entry in the table.
Function procAddress(const char* name) {
    if (!name) return nullptr;
    const es3::DriverEntryPoints& gl = driver();
    const struct {
        const char* name;
        Function address;
    } entries[] = {
        {"glLinkProgram", asFunction(linkProgram)},
        {"glUseProgram", asFunction(useProgram)},
        {"glDeleteProgram", asFunction(deleteProgram)},
        {"glActiveTexture", asFunction(activeTexture)},
        {"glBlendEquation", asFunction(blendEquation)},
        {"glCreateShader", asFunction(gl.createShader)},
        {"glShaderSource", asFunction(gl.shaderSource)},
        {"glCompileShader", asFunction(gl.compileShader)},
        {"glGetShaderiv", asFunction(gl.getShaderiv)},
        {"glGetShaderInfoLog", asFunction(gl.getShaderInfoLog)},
        {"glDeleteShader", asFunction(gl.deleteShader)},
        {"glCreateProgram", asFunction(gl.createProgram)},
        {"glAttachShader", asFunction(gl.attachShader)},
        {"glGetProgramiv", asFunction(gl.getProgramiv)},
        {"glGetProgramInfoLog", asFunction(gl.getProgramInfoLog)},
        {"glGetUniformLocation", asFunction(gl.getUniformLocation)},
        {"glUniform1i", asFunction(gl.uniform1i)},
        {"glUniform4f", asFunction(gl.uniform4f)},
        {"glUniform4fv", asFunction(gl.uniform4fv)},
    };
    for (const auto& entry : entries) {
        if (std::strcmp(entry.name, name) == 0) return entry.address;
    }
    return nullptr;
}

}  // namespace fixed_function
