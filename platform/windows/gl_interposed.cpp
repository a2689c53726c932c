// The OpenGL functions the program takes over on Windows: the register
// combiner emulation takes its part of each call before or after
// opengl32.dll's own, as the Linux layer does over libGL.
#include "platform/windows/opengl32.h"

#include "emulation/hooks.h"
#include "platform/windows/later_draws.h"

#include <cstring>
#include <string>

namespace {

namespace hooks = emulation::hooks;
namespace real = platform::windows::opengl32;

}  // namespace

const GLubyte* APIENTRY glGetString(GLenum name) {
    const GLubyte* driverAnswer = real::glGetString(name);
    const char* added = hooks::addedExtension();
    if (name != GL_EXTENSIONS || !driverAnswer || !added) return driverAnswer;
    static std::string extensions;
    extensions = reinterpret_cast<const char*>(driverAnswer);
    if (!extensions.empty() && extensions.back() != ' ') extensions += ' ';
    extensions += added;
    return reinterpret_cast<const GLubyte*>(extensions.c_str());
}

void APIENTRY glGetIntegerv(GLenum pname, GLint* params) {
    if (!hooks::get(pname, params)) real::glGetIntegerv(pname, params);
}

void APIENTRY glGetBooleanv(GLenum pname, GLboolean* params) {
    if (!hooks::get(pname, params)) real::glGetBooleanv(pname, params);
}

void APIENTRY glGetFloatv(GLenum pname, GLfloat* params) {
    if (!hooks::get(pname, params)) real::glGetFloatv(pname, params);
}

void APIENTRY glGetDoublev(GLenum pname, GLdouble* params) {
    if (!hooks::get(pname, params)) real::glGetDoublev(pname, params);
}

GLenum APIENTRY glGetError() {
    if (const GLenum emulated = hooks::takeError()) return emulated;
    return real::glGetError();
}

void APIENTRY glEnable(GLenum cap) {
    if (!hooks::enable(cap, true)) real::glEnable(cap);
}

void APIENTRY glDisable(GLenum cap) {
    if (!hooks::enable(cap, false)) real::glDisable(cap);
}

GLboolean APIENTRY glIsEnabled(GLenum cap) {
    GLboolean enabled = GL_FALSE;
    if (hooks::isEnabled(cap, &enabled)) return enabled;
    return real::glIsEnabled(cap);
}

void APIENTRY glBegin(GLenum mode) {
    hooks::begin();
    real::glBegin(mode);
}

void APIENTRY glEnd() {
    real::glEnd();
    hooks::end();
}

// Pixel transfers never go through the combiner program: it is bound only
// between glBegin and glEnd.
void APIENTRY glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                       const GLubyte* bitmap) {
    real::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}
void APIENTRY glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    real::glDrawPixels(width, height, format, type, pixels);
}

void APIENTRY glPushAttrib(GLbitfield mask) {
    real::glPushAttrib(mask);
    hooks::pushAttrib(mask);
}

void APIENTRY glPopAttrib() {
    real::glPopAttrib();
    hooks::popAttrib();
}

void APIENTRY glNewList(GLuint list, GLenum mode) {
    real::glNewList(list, mode);
    hooks::newList(list, mode);
}

void APIENTRY glEndList() {
    real::glEndList();
    hooks::endList();
}

void APIENTRY glDeleteLists(GLuint list, GLsizei range) {
    real::glDeleteLists(list, range);
    hooks::deleteLists(list, range);
}

void APIENTRY glCallList(GLuint list) { hooks::callList(list, real::glCallList); }

void APIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    hooks::callLists(n, type, lists, real::glCallLists);
}

// The draws that are a whole primitive by themselves bind the combiner
// program around the driver's call.
#define GL_FUNCTION(ret, name, params, args)                                                                           \
    ret APIENTRY name params {                                                                                         \
        hooks::drawBegin();                                                                                            \
        real::name args;                                                                                               \
        hooks::drawEnd();                                                                                              \
    }
#include "emulation/whole_draws.inc"
#undef GL_FUNCTION

namespace {

// The driver's later draws, as wglGetProcAddress last answered for them.
#define GL_FUNCTION(ret, name, params, args) ret(APIENTRY* name##Driver) params = nullptr;
#include "emulation/later_whole_draws.inc"
#undef GL_FUNCTION

#define GL_FUNCTION(ret, name, params, args)                                                                           \
    ret APIENTRY name##Interposed params {                                                                             \
        hooks::drawBegin();                                                                                            \
        name##Driver args;                                                                                             \
        hooks::drawEnd();                                                                                              \
    }
#include "emulation/later_whole_draws.inc"
#undef GL_FUNCTION

template <typename Function>
void keep(Function& kept, PROC address) {
    kept = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

template <typename Function>
PROC asProc(Function function) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

}  // namespace

namespace platform::windows {

PROC laterDraw(const char* name, PROC driverAddress) {
    if (!driverAddress) return nullptr;
#define GL_FUNCTION(ret, name, params, args)                                                                           \
    if (std::strcmp(#name, requested) == 0) {                                                                          \
        keep(name##Driver, driverAddress);                                                                             \
        return asProc(name##Interposed);                                                                               \
    }
    const char* const requested = name;
#include "emulation/later_whole_draws.inc"
#undef GL_FUNCTION
    return driverAddress;
}

}  // namespace platform::windows
