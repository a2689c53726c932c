/*
 * Holds one process-wide copy of the platform's entry points and forwards each call to it. The
 * entries start null and the forwarders do not check them, so useDriver has to run before the
 * first call.
 */
#include "emulation/driver.h"

namespace emulation {

namespace {

// Constant-initialised, so a platform may hand its table over while the
// program's static objects are still being made.
DriverEntryPoints installed;

}  // namespace

// Replaces the whole table, so an entry left null in the new one is null from then on.
void useDriver(const DriverEntryPoints& entryPoints) { installed = entryPoints; }

namespace driver {

void glGetIntegerv(GLenum pname, GLint* params) { installed.getIntegerv(pname, params); }

const GLubyte* glGetString(GLenum name) { return installed.getString(name); }

GLboolean glIsEnabled(GLenum cap) { return installed.isEnabled(cap); }

GLuint glGenLists(GLsizei range) { return installed.genLists(range); }

void glNewList(GLuint list, GLenum mode) { installed.newList(list, mode); }

void glEndList() { installed.endList(); }

void glCallList(GLuint list) { installed.callList(list); }

void glDeleteLists(GLuint list, GLsizei range) { installed.deleteLists(list, range); }

PROC procAddress(const char* name) { return installed.procAddress(name); }

// Both queries are needed to classify a texture. Callers ask this before using either, since the
// two forwarders below call their pointers unchecked.
bool queriesTextures() { return installed.getTexLevelParameteriv && installed.getTexParameteriv; }

void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum pname, GLint* params) {
    installed.getTexLevelParameteriv(target, level, pname, params);
}

void glGetTexParameteriv(GLenum target, GLenum pname, GLint* params) {
    installed.getTexParameteriv(target, pname, params);
}

// Refers into the installed table, so a later useDriver changes what the reference shows.
const ShadingLanguage& language() { return installed.language; }

}  // namespace driver

}  // namespace emulation
