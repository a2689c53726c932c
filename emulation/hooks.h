// What a platform's OpenGL functions ask of the emulation.
// Every function does nothing (or answers false) when the current context
// has the extension from its driver or no context is current.
#pragma once

#include "emulation/gl_names.h"

namespace emulation {

namespace hooks {

// glGetString(GL_EXTENSIONS): the driver's names, with the emulation's
// extensions after them where it offers them (in storage of its own, valid
// until the next call).
const GLubyte* withAddedExtension(const GLubyte* driverNames);

// glGetStringi(GL_EXTENSIONS, index): the emulation's extensions, numbered
// after the driver's, where it offers them; null where the driver answers.
const GLubyte* addedExtensionAt(GLenum name, GLuint index);

// True when the capability is the emulation's, which then handled the call.
// (A texture target's or fog's enable is the driver's, noted in a compiled list.)
bool enable(GLenum cap, bool on);
bool isEnabled(GLenum cap, GLboolean* result);

// True when the name is the emulation's, which then answered.
bool get(GLenum pname, GLint* params);
bool get(GLenum pname, GLfloat* params);
bool get(GLenum pname, GLdouble* params);
bool get(GLenum pname, GLboolean* params);

// The oldest error the emulation raised and has not reported, or GL_NO_ERROR.
GLenum takeError();

// Each called after the driver's function of the same name.
void pushAttrib(GLbitfield mask);
void popAttrib();
void newList(GLuint list, GLenum mode);
void endList();
void deleteLists(GLuint list, GLsizei range);

// glBegin: called before the driver's; glEnd: after it.
void begin();
void end();

// A draw that is a whole primitive by itself (whole_draws.inc,
// later_whole_draws.inc): drawBegin before the driver's function, drawEnd
// after it. Between glBegin and glEnd both leave it to the primitive.
void drawBegin();
void drawEnd();

// The list calls, which run the driver's function themselves.
void callList(GLuint list, void (*driverCall)(GLuint));
void callLists(GLsizei n, GLenum type, const GLvoid* lists, void (*driverCall)(GLsizei, GLenum, const GLvoid*));

}  // namespace hooks

}  // namespace emulation
