// The OpenGL functions the program takes over on Windows. Today each only
// forwards to opengl32.dll; the lines marked "Emulation hook" are where the
// register-combiner emulation takes its part of the call, as the Linux layer
// does over libGL, once the Windows build carries it.
#include "platform/windows/opengl32.h"

namespace real = platform::windows::opengl32;

// Emulation hook: the emulation's extension name is added to GL_EXTENSIONS.
const GLubyte* APIENTRY glGetString(GLenum name) { return real::glGetString(name); }

// Emulation hook (each getter): the emulation answers for its own names first.
void APIENTRY glGetIntegerv(GLenum pname, GLint* params) { real::glGetIntegerv(pname, params); }
void APIENTRY glGetBooleanv(GLenum pname, GLboolean* params) { real::glGetBooleanv(pname, params); }
void APIENTRY glGetFloatv(GLenum pname, GLfloat* params) { real::glGetFloatv(pname, params); }
void APIENTRY glGetDoublev(GLenum pname, GLdouble* params) { real::glGetDoublev(pname, params); }

// Emulation hook: an error the emulation raised and has not reported comes first.
GLenum APIENTRY glGetError() { return real::glGetError(); }

// Emulation hook (enable, disable, is-enabled): the emulation's capabilities are its own.
void APIENTRY glEnable(GLenum cap) { real::glEnable(cap); }
void APIENTRY glDisable(GLenum cap) { real::glDisable(cap); }
GLboolean APIENTRY glIsEnabled(GLenum cap) { return real::glIsEnabled(cap); }

// Emulation hook: before the driver's glBegin the combiner program is bound,
// after its glEnd it is unbound.
void APIENTRY glBegin(GLenum mode) { real::glBegin(mode); }
void APIENTRY glEnd() { real::glEnd(); }

// Pixel transfers never go through the combiner program.
void APIENTRY glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                       const GLubyte* bitmap) {
    real::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
}
void APIENTRY glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    real::glDrawPixels(width, height, format, type, pixels);
}

// Emulation hook (each after the driver's call): the emulation's state joins
// the attribute stack.
void APIENTRY glPushAttrib(GLbitfield mask) { real::glPushAttrib(mask); }
void APIENTRY glPopAttrib() { real::glPopAttrib(); }

// Emulation hook (each after the driver's call): the emulation records what a
// list compiles and forgets deleted lists.
void APIENTRY glNewList(GLuint list, GLenum mode) { real::glNewList(list, mode); }
void APIENTRY glEndList() { real::glEndList(); }
void APIENTRY glDeleteLists(GLuint list, GLsizei range) { real::glDeleteLists(list, range); }

// Emulation hook: the emulation runs the driver's call itself, replaying what
// the lists recorded around it.
void APIENTRY glCallList(GLuint list) { real::glCallList(list); }
void APIENTRY glCallLists(GLsizei n, GLenum type, const GLvoid* lists) { real::glCallLists(n, type, lists); }
