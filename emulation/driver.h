// The driver's own OpenGL entry points, which the emulation calls where it
// asks the driver rather than the program's OpenGL: a platform fills the
// table once, before its first context is made current.
#pragma once

#include "emulation/gl_names.h"

#include <string>

namespace emulation {

// The shading language the driver takes: GLSL 1.10 over a compatibility
// profile's fixed-function vertex stage (the default, every field null), or
// GLSL ES 3.00 over a fixed-function stage the platform provides (on the web,
// fixed_function/stage_interface.h), whose text and names it gives here.
struct ShadingLanguage {
    const char* esHeader = nullptr;  // the version line, precisions and the stage's declarations
    const char* color = nullptr;
    const char* secondaryColor = nullptr;
    const char* fogColor = nullptr;
    const char* fogDensity = nullptr;
    const char* fogEnd = nullptr;
    const char* fogScale = nullptr;
    const char* fogCoord = nullptr;
    const char* fragColor = nullptr;
    const char* texCoordPrefix = nullptr;    // a unit's coordinates: the prefix and the unit's number
    const char* sampleFunction = nullptr;    // f(sampler, unit, coordinates), projected like textureProj
    const char* sampleDefinition = nullptr;  // its definition, written after the header where used
    // Optional, with a stage that samples each texture by its own modes: a
    // number for how the texture on a unit is sampled (programs are built
    // for one on each unit), and the name and definition of the function,
    // with sampleFunction's parameters, that samples so.
    unsigned (*unitSampling)(int unit) = nullptr;
    std::string (*samplingFunctionName)(unsigned sampling) = nullptr;
    std::string (*samplingFunction)(unsigned sampling) = nullptr;

    bool es() const { return esHeader != nullptr; }
    bool specialisesSampling() const { return unitSampling && samplingFunctionName && samplingFunction; }
};

struct DriverEntryPoints {
    void(APIENTRY* getIntegerv)(GLenum pname, GLint* params) = nullptr;
    const GLubyte*(APIENTRY* getString)(GLenum name) = nullptr;
    GLboolean(APIENTRY* isEnabled)(GLenum cap) = nullptr;
    // The list calls, which the emulation makes for the driver's parts of a
    // list that also holds emulated commands.
    GLuint(APIENTRY* genLists)(GLsizei range) = nullptr;
    void(APIENTRY* newList)(GLuint list, GLenum mode) = nullptr;
    void(APIENTRY* endList)() = nullptr;
    void(APIENTRY* callList)(GLuint list) = nullptr;
    void(APIENTRY* deleteLists)(GLuint list, GLsizei range) = nullptr;
    // Any later entry point by name, or null (wglGetProcAddress, glXGetProcAddressARB).
    PROC(APIENTRY* procAddress)(const char* name) = nullptr;
    // The texture queries that tell a depth texture and its compare mode
    // (optional: without them every texture is sampled as a colour one).
    void(APIENTRY* getTexLevelParameteriv)(GLenum target, GLint level, GLenum pname, GLint* params) = nullptr;
    void(APIENTRY* getTexParameteriv)(GLenum target, GLenum pname, GLint* params) = nullptr;
    ShadingLanguage language;
};

void useDriver(const DriverEntryPoints& entryPoints);

namespace driver {

void glGetIntegerv(GLenum pname, GLint* params);
const GLubyte* glGetString(GLenum name);
GLboolean glIsEnabled(GLenum cap);
GLuint glGenLists(GLsizei range);
void glNewList(GLuint list, GLenum mode);
void glEndList();
void glCallList(GLuint list);
void glDeleteLists(GLuint list, GLsizei range);
PROC procAddress(const char* name);
bool queriesTextures();
void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint* params);
void glGetTexParameteriv(GLenum target, GLenum pname, GLint* params);
const ShadingLanguage& language();

}  // namespace driver

}  // namespace emulation
