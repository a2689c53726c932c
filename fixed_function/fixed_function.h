// The fixed-function OpenGL 1.x subset a program written for the
// compatibility profile uses, on a driver that offers only OpenGL ES 3.0
// (WebGL 2 first): immediate mode with four texture units, the matrix
// stacks, enables and the texture environment, alpha textures with border
// clamp, blending, display lists, the attribute stack, the raster position
// with bitmaps and pixel rectangles. A platform hands over the driver's
// entry points and makes the module's rendering contexts current; its
// OpenGL functions then call the ones here, which have OpenGL's names.
#pragma once

#include "fixed_function/es3.h"

namespace fixed_function {

// What a platform fills in once, before its first context is made current.
void useDriver(const es3::DriverEntryPoints& entryPoints);
// The driver's entry points as the module calls them, which skip a setting
// the driver has already: a platform's own calls on the driver's context go
// through these too, so that the module's record of its state stays true.
const es3::DriverEntryPoints& driver();
// Builds the module's own programs at once, ahead of the first draw, so that
// the driver compiles them side by side and no draw waits for them.
void prepareDriver();
// How the current context's texture on `unit` is sampled, as the stage
// numbers it (stage_interface.h: samplingCode): a caller's program built for
// it samples with specialisedSampleFunction's function of that number.
unsigned unitSampling(int unit);
// The driver's context was lost and is back without its objects or state:
// the module forgets what it knew of the driver (the state it skips
// re-sending, its programs, vertex ring, glyph atlas and scratch texture)
// and makes each again as it next needs it.
void forgetDriverObjects();

// A rendering context: the OpenGL 1.x state, drawn into the driver's one
// context (all contexts share its objects).
struct Context;

Context* createContext();
void destroyContext(Context* context);
// Makes the context current, drawing into `framebuffer` (a driver
// framebuffer object, 0 for the driver's default) of the given size; a
// context's viewport starts as that size. Null: none is current.
void makeCurrent(Context* context, GLuint framebuffer, GLsizei width, GLsizei height);
Context* currentContext();
// The joining context takes the existing one's display lists; false when
// the joining one has lists of its own already.
bool shareLists(Context* existing, Context* joining);

// OpenGL ES 3.0 entry points a program written for the compatibility
// profile looks up by name (the OpenGL 2.0 shading calls, glActiveTexture,
// glBlendEquation): the module's, where it must see the call, else null.
using Function = void (*)();
Function procAddress(const char* name);

// OpenGL 1.x, as the module offers it.
void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
void glHint(GLenum target, GLenum mode);
void glShadeModel(GLenum mode);
void glDepthFunc(GLenum func);
void glDepthMask(GLboolean flag);
void glClearDepth(GLclampd depth);
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
void glBlendFunc(GLenum sfactor, GLenum dfactor);
void glBlendEquation(GLenum mode);
void glCullFace(GLenum mode);
void glFrontFace(GLenum mode);
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void glClear(GLbitfield mask);
void glFinish();
void glFlush();

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void glMatrixMode(GLenum mode);
void glLoadIdentity();
void glLoadMatrixf(const GLfloat* m);
void glMultMatrixf(const GLfloat* m);
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
void glPushMatrix();
void glPopMatrix();

void glBegin(GLenum mode);
void glEnd();
void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2);
// Without vertex arrays (none can be enabled): the argument checks only.
void glDrawArrays(GLenum mode, GLint first, GLsizei count);
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices);
void glArrayElement(GLint i);
void glVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void glMultiTexCoord4f(GLenum unit, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
void glActiveTexture(GLenum unit);

void glGenTextures(GLsizei n, GLuint* textures);
void glDeleteTextures(GLsizei n, const GLuint* textures);
GLboolean glIsTexture(GLuint texture);
void glBindTexture(GLenum target, GLuint texture);
void glTexParameteri(GLenum target, GLenum pname, GLint param);
void glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params);
void glTexEnvi(GLenum target, GLenum pname, GLint param);
void glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params);
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels);
void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const GLvoid* pixels);
void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
                         GLsizei height);

void glPixelStorei(GLenum pname, GLint param);
void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
              const GLubyte* bitmap);
void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels);
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels);

GLuint glGenLists(GLsizei range);
void glNewList(GLuint list, GLenum mode);
void glEndList();
void glCallList(GLuint list);
// glCallLists with the names already read from the caller's array.
void glCallLists(GLsizei n, const GLuint* names);
void glListBase(GLuint base);
void glDeleteLists(GLuint list, GLsizei range);
GLboolean glIsList(GLuint list);

void glPushAttrib(GLbitfield mask);
void glPopAttrib();

GLenum glGetError();
void glGetIntegerv(GLenum pname, GLint* params);
void glGetFloatv(GLenum pname, GLfloat* params);
const GLubyte* glGetString(GLenum name);

}  // namespace fixed_function
