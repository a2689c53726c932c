// The OpenGL functions the register-combiner emulation must see: each calls
// the fixed-function module and the emulation's hook in the order hooks.h
// gives. The only file of the layer that calls the hooks.
#include "emulation/hooks.h"
#include "emulation/list_names.h"
#include "fixed_function/fixed_function.h"
#include "platform/linux/libgl/opengl.h"

#include <string>

namespace {

namespace ff = fixed_function;
namespace hooks = emulation::hooks;

void APIENTRY callListsOfModule(GLsizei n, GLenum type, const GLvoid* lists) {
    const std::vector<GLuint> names = emulation::ListNames(n, type, lists).stored();
    ff::glCallLists(static_cast<GLsizei>(names.size()), names.data());
}

void APIENTRY callListOfModule(GLuint list) { ff::glCallList(list); }

}  // namespace

const GLubyte* APIENTRY glGetString(GLenum name) {
    const GLubyte* answer = ff::glGetString(name);
    if (name != GL_EXTENSIONS || !answer) return answer;
    static std::string extensions;
    const char* added = hooks::addedExtension();
    extensions = std::string(reinterpret_cast<const char*>(answer)) + (added ? std::string(" ") + added : "");
    return reinterpret_cast<const GLubyte*>(extensions.c_str());
}

void APIENTRY glGetIntegerv(GLenum pname, GLint* params) {
    if (!hooks::get(pname, params)) ff::glGetIntegerv(pname, params);
}

void APIENTRY glGetFloatv(GLenum pname, GLfloat* params) {
    if (!hooks::get(pname, params)) ff::glGetFloatv(pname, params);
}

void APIENTRY glGetBooleanv(GLenum pname, GLboolean* params) {
    if (hooks::get(pname, params)) return;
    GLfloat values[16] = {};
    ff::glGetFloatv(pname, values);
    for (int i = 0; i < 16; ++i) params[i] = values[i] != 0;
}

void APIENTRY glGetDoublev(GLenum pname, GLdouble* params) {
    if (hooks::get(pname, params)) return;
    GLfloat values[16] = {};
    ff::glGetFloatv(pname, values);
    for (int i = 0; i < 16; ++i) params[i] = values[i];
}

GLenum APIENTRY glGetError() {
    if (const GLenum emulated = hooks::takeError()) return emulated;
    return ff::glGetError();
}

void APIENTRY glEnable(GLenum cap) {
    if (!hooks::enable(cap, true)) ff::glEnable(cap);
}

void APIENTRY glDisable(GLenum cap) {
    if (!hooks::enable(cap, false)) ff::glDisable(cap);
}

GLboolean APIENTRY glIsEnabled(GLenum cap) {
    GLboolean enabled = GL_FALSE;
    if (hooks::isEnabled(cap, &enabled)) return enabled;
    return ff::glIsEnabled(cap);
}

void APIENTRY glBegin(GLenum mode) {
    hooks::begin();
    ff::glBegin(mode);
}

void APIENTRY glEnd() {
    ff::glEnd();
    hooks::end();
}

// Pixel transfers never go through the combiner program: it is bound only
// between glBegin and glEnd.
void APIENTRY glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                       const GLubyte* bitmap) {
    ff::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void APIENTRY glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    ff::glDrawPixels(width, height, format, type, pixels);
}

void APIENTRY glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                  GLsizei width, GLsizei height) {
    ff::glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
}

void APIENTRY glPushAttrib(GLbitfield mask) {
    ff::glPushAttrib(mask);
    hooks::pushAttrib(mask);
}

void APIENTRY glPopAttrib() {
    ff::glPopAttrib();
    hooks::popAttrib();
}

void APIENTRY glNewList(GLuint list, GLenum mode) {
    ff::glNewList(list, mode);
    hooks::newList(list, mode);
}

void APIENTRY glEndList() {
    ff::glEndList();
    hooks::endList();
}

void APIENTRY glDeleteLists(GLuint list, GLsizei range) {
    ff::glDeleteLists(list, range);
    hooks::deleteLists(list, range);
}

void APIENTRY glCallList(GLuint list) { hooks::callList(list, callListOfModule); }

void APIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    hooks::callLists(n, type, lists, callListsOfModule);
}
