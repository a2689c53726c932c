// The driver's own OpenGL entry points, which the emulation calls where it
// asks the driver rather than the program's OpenGL: a platform fills the
// table once, before its first context is made current.
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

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

}  // namespace driver

}  // namespace emulation
