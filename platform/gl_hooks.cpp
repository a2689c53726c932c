// The OpenGL functions the layer defines itself. For now they pass through to
// libGL, with the test seams applied to the extension string, the limits
// and the error queue.
#include "platform/gl_real.h"
#include "platform/seams.h"

#include <sstream>
#include <string>

namespace {

// Names are split on whitespace and compared whole, so hiding one never cuts into a longer name
// that contains it. With GL_B hidden, "GL_A GL_B GL_C" becomes "GL_A GL_C"; a null list gives an
// empty string.
std::string visibleExtensions(const char* real) {
    std::istringstream names(real ? real : "");
    std::string name;
    std::string visible;
    while (names >> name) {
        if (seams::extensionHidden(name.c_str())) continue;
        // The space goes in front of a kept name, not after it, so hidden names at either end
        // leave no stray separator.
        if (!visible.empty()) visible += ' ';
        visible += name;
    }
    return visible;
}

}  // namespace

const GLubyte* APIENTRY glGetString(GLenum name) {
    const GLubyte* real = realgl::glGetString(name);
    // A null from libGL is passed on, so the caller still sees that the query failed.
    if (name != GL_EXTENSIONS || !real) return real;
    // Static because the caller gets a bare pointer into it. The next GL_EXTENSIONS query assigns
    // it anew, so text needed for longer must be copied.
    static std::string extensions;
    extensions = visibleExtensions(reinterpret_cast<const char*>(real));
    return reinterpret_cast<const GLubyte*>(extensions.c_str());
}

void APIENTRY glGetIntegerv(GLenum pname, GLint* params) {
    // When the seam answers, libGL is not asked and so cannot overwrite params.
    if (seams::limitOverridden(pname, params)) return;
    realgl::glGetIntegerv(pname, params);
}

GLenum APIENTRY glGetError() {
    // GL_NO_ERROR is zero, so only a real code returns here. An injected error leaves libGL's own
    // queue unread: an error pending there is reported by a later call.
    if (const GLenum injected = seams::takeInjectedGLError()) return injected;
    return realgl::glGetError();
}

void APIENTRY glBegin(GLenum mode) { realgl::glBegin(mode); }
void APIENTRY glEnd() { realgl::glEnd(); }
void APIENTRY glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                       const GLubyte* bitmap) {
    realgl::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}
void APIENTRY glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    realgl::glDrawPixels(width, height, format, type, pixels);
}
void APIENTRY glCallList(GLuint list) { realgl::glCallList(list); }
void APIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) { realgl::glCallLists(n, type, lists); }
void APIENTRY glNewList(GLuint list, GLenum mode) { realgl::glNewList(list, mode); }
void APIENTRY glEndList() { realgl::glEndList(); }
void APIENTRY glDeleteLists(GLuint list, GLsizei range) { realgl::glDeleteLists(list, range); }
void APIENTRY glEnable(GLenum cap) { realgl::glEnable(cap); }
void APIENTRY glDisable(GLenum cap) { realgl::glDisable(cap); }
GLboolean APIENTRY glIsEnabled(GLenum cap) { return realgl::glIsEnabled(cap); }
void APIENTRY glGetBooleanv(GLenum pname, GLboolean* params) { realgl::glGetBooleanv(pname, params); }
void APIENTRY glGetFloatv(GLenum pname, GLfloat* params) { realgl::glGetFloatv(pname, params); }
void APIENTRY glPushAttrib(GLbitfield mask) { realgl::glPushAttrib(mask); }
void APIENTRY glPopAttrib() { realgl::glPopAttrib(); }
