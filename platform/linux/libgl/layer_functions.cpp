// The OpenGL functions the layer defines itself: the test seams apply to the
// extension string, the limits and the error queue, and the register
// combiner emulation takes its part of each call before or after libGL.
#include "emulation/hooks.h"
#include "platform/linux/fonts/glyph_replay.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/libgl/texture_copy.h"
#include "platform/linux/seams/seams.h"

#include <cstring>
#include <sstream>
#include <string>

namespace {

namespace hooks = emulation::hooks;

std::string visibleExtensions(const char* real, const char* added) {
    std::istringstream names(std::string(real ? real : "") + " " + (added ? added : ""));
    std::string name;
    std::string visible;
    while (names >> name) {
        if (seams::extensionHidden(name.c_str())) continue;
        if (!visible.empty()) visible += ' ';
        visible += name;
    }
    return visible;
}

}  // namespace

const GLubyte* APIENTRY glGetString(GLenum name) {
    const GLubyte* real = realgl::glGetString(name);
    if (name != GL_EXTENSIONS || !real) return real;
    static std::string extensions;
    extensions = visibleExtensions(reinterpret_cast<const char*>(real), hooks::addedExtension());
    return reinterpret_cast<const GLubyte*>(extensions.c_str());
}

void APIENTRY glGetIntegerv(GLenum pname, GLint* params) {
    if (seams::limitOverridden(pname, params)) return;
    if (hooks::get(pname, params)) return;
    realgl::glGetIntegerv(pname, params);
}

void APIENTRY glGetBooleanv(GLenum pname, GLboolean* params) {
    if (hooks::get(pname, params)) return;
    realgl::glGetBooleanv(pname, params);
}

void APIENTRY glGetFloatv(GLenum pname, GLfloat* params) {
    if (hooks::get(pname, params)) return;
    realgl::glGetFloatv(pname, params);
}

void APIENTRY glGetDoublev(GLenum pname, GLdouble* params) {
    if (hooks::get(pname, params)) return;
    realgl::glGetDoublev(pname, params);
}

GLenum APIENTRY glGetError() {
    if (const GLenum injected = seams::takeInjectedGLError()) return injected;
    if (const GLenum emulated = hooks::takeError()) return emulated;
    return realgl::glGetError();
}

void APIENTRY glEnable(GLenum cap) {
    if (!hooks::enable(cap, true)) realgl::glEnable(cap);
}

void APIENTRY glDisable(GLenum cap) {
    if (!hooks::enable(cap, false)) realgl::glDisable(cap);
}

GLboolean APIENTRY glIsEnabled(GLenum cap) {
    GLboolean enabled = GL_FALSE;
    if (hooks::isEnabled(cap, &enabled)) return enabled;
    return realgl::glIsEnabled(cap);
}

void APIENTRY glBegin(GLenum mode) {
    hooks::begin();
    glyphReplay::primitiveBegun();
    realgl::glBegin(mode);
}

void APIENTRY glEnd() {
    realgl::glEnd();
    glyphReplay::primitiveEnded();
    hooks::end();
}

// Pixel transfers never go through the combiner program: it is bound only
// between glBegin and glEnd.
void APIENTRY glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                       const GLubyte* bitmap) {
    realgl::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void APIENTRY glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    realgl::glDrawPixels(width, height, format, type, pixels);
}

void APIENTRY glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                  GLsizei width, GLsizei height) {
    textureCopy::copy(target, level, xoffset, yoffset, x, y, width, height);
}

void APIENTRY glPushAttrib(GLbitfield mask) {
    realgl::glPushAttrib(mask);
    hooks::pushAttrib(mask);
}

void APIENTRY glPopAttrib() {
    realgl::glPopAttrib();
    hooks::popAttrib();
}

void APIENTRY glNewList(GLuint list, GLenum mode) {
    realgl::glNewList(list, mode);
    glyphReplay::listsChanged(list, 1);
    hooks::newList(list, mode);
}

void APIENTRY glEndList() {
    realgl::glEndList();
    hooks::endList();
}

void APIENTRY glDeleteLists(GLuint list, GLsizei range) {
    realgl::glDeleteLists(list, range);
    glyphReplay::listsChanged(list, range);
    hooks::deleteLists(list, range);
}

void APIENTRY glCallList(GLuint list) { hooks::callList(list, realgl::glCallList); }

namespace {

void APIENTRY executeLists(GLsizei n, GLenum type, const GLvoid* lists) {
    if (!glyphReplay::callLists(n, type, lists)) realgl::glCallLists(n, type, lists);
}

}  // namespace

void APIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    hooks::callLists(n, type, lists, executeLists);
}

// The draws that are a whole primitive by themselves bind the combiner
// program around the driver's call.
#define GL_FUNCTION(ret, name, params, args)                                                                           \
    ret APIENTRY name params {                                                                                         \
        hooks::drawBegin();                                                                                            \
        realgl::name args;                                                                                             \
        hooks::drawEnd();                                                                                              \
    }
#include "emulation/later_whole_draws.inc"
#include "emulation/whole_draws.inc"
#undef GL_FUNCTION

namespace layerGL {

PROC laterFunction(const char* name) {
    struct Named {
        const char* name;
        PROC function;
    };
#define GL_FUNCTION(ret, name, params, args) {#name, reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(name))},
    static const Named functions[] = {
#include "emulation/later_whole_draws.inc"
    };
#undef GL_FUNCTION
    for (const Named& function : functions) {
        if (std::strcmp(function.name, name) == 0) return function.function;
    }
    return nullptr;
}

}  // namespace layerGL
