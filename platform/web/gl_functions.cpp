// The program's OpenGL 1.1 functions that go straight to the fixed-function
// module (interposed.cpp has those the combiner emulation must see).
#include "fixed_function/fixed_function.h"
#include "platform/win32_api/opengl.h"

namespace ff = fixed_function;

void APIENTRY glAlphaFunc(GLenum, GLclampf) {}
// The ff:: qualifier matters in all these forwarders: without it the call would find the global
// function of the same name and recurse into itself.
void APIENTRY glBindTexture(GLenum target, GLuint texture) { ff::glBindTexture(target, texture); }
void APIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor) { ff::glBlendFunc(sfactor, dfactor); }
void APIENTRY glClear(GLbitfield mask) { ff::glClear(mask); }
void APIENTRY glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    ff::glClearColor(red, green, blue, alpha);
}
void APIENTRY glClearDepth(GLclampd depth) { ff::glClearDepth(depth); }
// The three-component forms set alpha to 1, because the module is given a full RGBA colour each
// time.
void APIENTRY glColor3f(GLfloat red, GLfloat green, GLfloat blue) { ff::glColor4f(red, green, blue, 1); }
// Bytes map to the range 0 to 1: 0 gives 0, 51 gives 0.2 and 255 gives exactly 1. The divisor is a
// float on purpose, as integer division would turn everything below 255 into 0.
void APIENTRY glColor3ub(GLubyte red, GLubyte green, GLubyte blue) {
    ff::glColor4f(red / 255.0f, green / 255.0f, blue / 255.0f, 1);
}
void APIENTRY glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    ff::glColor4f(red, green, blue, alpha);
}
// Reads four floats, so v must point to at least that many.
void APIENTRY glColor4fv(const GLfloat* v) { ff::glColor4f(v[0], v[1], v[2], v[3]); }
// Alpha is scaled like the colours, so 255 is fully opaque.
void APIENTRY glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha) {
    ff::glColor4f(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
}
void APIENTRY glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    ff::glColorMask(red, green, blue, alpha);
}
void APIENTRY glCullFace(GLenum mode) { ff::glCullFace(mode); }
void APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) { ff::glDeleteTextures(n, textures); }
void APIENTRY glDepthFunc(GLenum func) { ff::glDepthFunc(func); }
void APIENTRY glDepthMask(GLboolean flag) { ff::glDepthMask(flag); }
void APIENTRY glFinish() { ff::glFinish(); }
void APIENTRY glFlush() { ff::glFlush(); }
void APIENTRY glFrontFace(GLenum mode) { ff::glFrontFace(mode); }
// Returns the first name of a consecutive range, or 0 if none could be made. wglUseFontBitmapsA in
// fonts.cpp refuses a base of 0, so that failure is caught there.
GLuint APIENTRY glGenLists(GLsizei range) { return ff::glGenLists(range); }
void APIENTRY glGenTextures(GLsizei n, GLuint* textures) { ff::glGenTextures(n, textures); }
void APIENTRY glHint(GLenum target, GLenum mode) { ff::glHint(target, mode); }
GLboolean APIENTRY glIsList(GLuint list) { return ff::glIsList(list); }
GLboolean APIENTRY glIsTexture(GLuint texture) { return ff::glIsTexture(texture); }
// The base is added to each value given to glCallLists. wglUseFontBitmapsA puts character first +
// i into list listBase + i, so text drawn by character code needs listBase - first here: with
// first 32 and lists from 1000, the base is 968 and code 65 finds list 1033.
void APIENTRY glListBase(GLuint base) { ff::glListBase(base); }
void APIENTRY glLoadIdentity() { ff::glLoadIdentity(); }
void APIENTRY glLoadMatrixf(const GLfloat* m) { ff::glLoadMatrixf(m); }
void APIENTRY glMatrixMode(GLenum mode) { ff::glMatrixMode(mode); }
void APIENTRY glMultMatrixf(const GLfloat* m) { ff::glMultMatrixf(m); }
void APIENTRY glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
    ff::glOrtho(left, right, bottom, top, zNear, zFar);
}
// Pixel storage modes stay in force until changed. The font code relies on this when it sets the
// unpack alignment to 1 for its glyph bitmaps and then puts the earlier value back.
void APIENTRY glPixelStorei(GLenum pname, GLint param) { ff::glPixelStorei(pname, param); }
void APIENTRY glPopMatrix() { ff::glPopMatrix(); }
void APIENTRY glPushMatrix() { ff::glPushMatrix(); }
// The raster position is a point like a vertex, so the missing z is 0 and w is 1.
void APIENTRY glRasterPos2f(GLfloat x, GLfloat y) { ff::glRasterPos4f(x, y, 0, 1); }
// The integers are coordinates and not normalised values, so they are converted as they are; a
// float holds them exactly up to 16777216.
void APIENTRY glRasterPos2i(GLint x, GLint y) {
    ff::glRasterPos4f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0, 1);
}
void APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                           GLvoid* pixels) {
    ff::glReadPixels(x, y, width, height, format, type, pixels);
}
void APIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z) { ff::glScalef(x, y, z); }
void APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height) { ff::glScissor(x, y, width, height); }
void APIENTRY glShadeModel(GLenum mode) { ff::glShadeModel(mode); }
// Plain texture coordinates belong to unit 0, whose OpenGL name GL_TEXTURE0 has the value 0x84C0,
// whichever unit is active. The wrapper fills in r = 0 and q = 1.
void APIENTRY glTexCoord2f(GLfloat s, GLfloat t) { ff::glMultiTexCoord4f(0x84C0, s, t, 0, 1); }
// Goes through the integer call because the float carries an enumerant: GL_MODULATE arrives as
// 8448.0 and becomes 8448 again without loss. A fraction would be cut off.
void APIENTRY glTexEnvf(GLenum target, GLenum pname, GLfloat param) {
    ff::glTexEnvi(target, pname, static_cast<GLint>(param));
}
// Stays a float array, since a parameter such as GL_TEXTURE_ENV_COLOR has four fractional
// components that the integer call could not carry.
void APIENTRY glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params) { ff::glTexEnvfv(target, pname, params); }
void APIENTRY glTexEnvi(GLenum target, GLenum pname, GLint param) { ff::glTexEnvi(target, pname, param); }
void APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                           GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    ff::glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
// Filter and wrap modes passed as floats are whole numbers small enough to convert exactly:
// GL_LINEAR comes as 9729.0 and is passed on as 9729.
void APIENTRY glTexParameterf(GLenum target, GLenum pname, GLfloat param) {
    ff::glTexParameteri(target, pname, static_cast<GLint>(param));
}
void APIENTRY glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params) {
    ff::glTexParameterfv(target, pname, params);
}
void APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param) { ff::glTexParameteri(target, pname, param); }
void APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                              GLenum format, GLenum type, const GLvoid* pixels) {
    ff::glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
}
void APIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) { ff::glTranslatef(x, y, z); }
// Two-dimensional vertices lie in the plane z = 0, and w = 1 makes them ordinary points that
// translations move.
void APIENTRY glVertex2f(GLfloat x, GLfloat y) { ff::glVertex4f(x, y, 0, 1); }
void APIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) { ff::glVertex4f(x, y, z, 1); }
void APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) { ff::glViewport(x, y, width, height); }
