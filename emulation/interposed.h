// The bodies of the OpenGL functions a platform takes over for the emulation
// (interposed_functions.inc), written once: the emulation's hooks in their
// order around the driver's call, and the places where a platform's own
// steps run.
//
// A platform writes one type, say Forwarding, derived from PlatformSteps:
// - a static function for every entry of interposed_functions.inc, with the
//   same name and parameters, that calls its driver's function (and one for
//   each of later_whole_draws.inc it hands out by name);
// - the steps of PlatformSteps it takes, declared again under the same name
//   (the others stay those of PlatformSteps, which do nothing).
// It then defines the program's functions from the table, each calling
// Interposed<Forwarding>::name; see emulation/README.md.
#pragma once

#include "emulation/hooks.h"
#include "emulation/texture_copy.h"

namespace emulation {

namespace interposition {

// The steps a platform may add, and where each runs. Those answering bool
// return true when the step did the call's work itself.
struct PlatformSteps {
    // glGetIntegerv, before the emulation: an answer of the platform's own.
    static bool answerInteger(GLenum /*pname*/, GLint* /*params*/) { return false; }
    // glGetError, before the emulation's errors: one of the platform's own.
    static GLenum pendingError() { return GL_NO_ERROR; }
    // glGetString(GL_EXTENSIONS), last: the names the program is shown, given
    // the driver's with the emulation's.
    static const GLubyte* shownExtensions(const GLubyte* names) { return names; }
    // glBegin and glEnd, on the driver's side of the emulation's hooks.
    static void primitiveBegun() {}
    static void primitiveEnded() {}
    // glNewList and glDeleteLists, after the driver's call and before the
    // emulation's hook: these lists are no longer what they were.
    static void listsChanged(GLuint /*first*/, GLsizei /*range*/) {}
    // glCallLists, in place of the driver's call where the emulation leaves
    // the lists to it.
    static bool callLists(GLsizei /*n*/, GLenum /*type*/, const GLvoid* /*lists*/) { return false; }
    // glCopyTexSubImage2D, in place of the driver's call.
    static bool copyTexSubImage2D(GLenum /*target*/, GLint /*level*/, GLint /*xoffset*/, GLint /*yoffset*/, GLint /*x*/,
                                  GLint /*y*/, GLsizei /*width*/, GLsizei /*height*/) {
        return false;
    }
};

// The steps for Mesa's software rasterisers (llvmpipe, softpipe), which a
// platform takes by deriving its forwarding from this in place of
// PlatformSteps. Each declines on any other renderer, where the driver's
// own call runs as before.
struct MesaSoftwareMends : PlatformSteps {
    // The copy without a draw and the texel copied after it (texture_copy.h).
    static bool copyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                  GLsizei width, GLsizei height) {
        return textureCopy::copy(target, level, xoffset, yoffset, x, y, width, height);
    }
};

template <typename Forwarding>
struct Interposed {
    static const GLubyte* glGetString(GLenum name) {
        const GLubyte* driverAnswer = Forwarding::glGetString(name);
        if (name != GL_EXTENSIONS || !driverAnswer) return driverAnswer;
        return Forwarding::shownExtensions(hooks::withAddedExtension(driverAnswer));
    }

    // Not in the table: a platform whose driver has it (OpenGL 3.0) hands it out by name.
    static const GLubyte* glGetStringi(GLenum name, GLuint index) {
        if (const GLubyte* added = hooks::addedExtensionAt(name, index)) return added;
        return Forwarding::glGetStringi(name, index);
    }

    static void glGetIntegerv(GLenum pname, GLint* params) {
        if (Forwarding::answerInteger(pname, params) || hooks::get(pname, params)) return;
        Forwarding::glGetIntegerv(pname, params);
    }
    static void glGetBooleanv(GLenum pname, GLboolean* params) {
        if (!hooks::get(pname, params)) Forwarding::glGetBooleanv(pname, params);
    }
    static void glGetFloatv(GLenum pname, GLfloat* params) {
        if (!hooks::get(pname, params)) Forwarding::glGetFloatv(pname, params);
    }
    static void glGetDoublev(GLenum pname, GLdouble* params) {
        if (!hooks::get(pname, params)) Forwarding::glGetDoublev(pname, params);
    }

    static GLenum glGetError() {
        if (const GLenum platforms = Forwarding::pendingError()) return platforms;
        if (const GLenum emulated = hooks::takeError()) return emulated;
        return Forwarding::glGetError();
    }

    static void glEnable(GLenum cap) {
        if (!hooks::enable(cap, true)) Forwarding::glEnable(cap);
    }
    static void glDisable(GLenum cap) {
        if (!hooks::enable(cap, false)) Forwarding::glDisable(cap);
    }
    static GLboolean glIsEnabled(GLenum cap) {
        GLboolean enabled = GL_FALSE;
        if (hooks::isEnabled(cap, &enabled)) return enabled;
        return Forwarding::glIsEnabled(cap);
    }

    static void glBegin(GLenum mode) {
        hooks::begin();
        Forwarding::primitiveBegun();
        Forwarding::glBegin(mode);
    }
    static void glEnd() {
        Forwarding::glEnd();
        Forwarding::primitiveEnded();
        hooks::end();
    }

    // Pixel transfers never go through the combiner program: it is bound only
    // between glBegin and glEnd.
    static void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                         const GLubyte* bitmap) {
        Forwarding::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
    }
    static void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
        Forwarding::glDrawPixels(width, height, format, type, pixels);
    }

    static void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                    GLsizei width, GLsizei height) {
        if (!Forwarding::copyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height))
            Forwarding::glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
    }

    static void glPushAttrib(GLbitfield mask) {
        Forwarding::glPushAttrib(mask);
        hooks::pushAttrib(mask);
    }
    static void glPopAttrib() {
        Forwarding::glPopAttrib();
        hooks::popAttrib();
    }

    static void glNewList(GLuint list, GLenum mode) {
        Forwarding::glNewList(list, mode);
        Forwarding::listsChanged(list, 1);
        hooks::newList(list, mode);
    }
    static void glEndList() {
        Forwarding::glEndList();
        hooks::endList();
    }
    static void glDeleteLists(GLuint list, GLsizei range) {
        Forwarding::glDeleteLists(list, range);
        Forwarding::listsChanged(list, range);
        hooks::deleteLists(list, range);
    }

    // Array draws and rectangles bind the combiner program around the driver's call.
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params {                                                                                           \
        hooks::drawBegin();                                                                                            \
        Forwarding::name args;                                                                                         \
        hooks::drawEnd();                                                                                              \
    }
#include "emulation/later_whole_draws.inc"
#include "emulation/whole_draws.inc"
#undef INTERPOSED_FUNCTION

    static void glCallList(GLuint list) { hooks::callList(list, Forwarding::glCallList); }
    static void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
        hooks::callLists(n, type, lists, executeLists);
    }

private:
    static void executeLists(GLsizei n, GLenum type, const GLvoid* lists) {
        if (!Forwarding::callLists(n, type, lists)) Forwarding::glCallLists(n, type, lists);
    }
};

}  // namespace interposition

}  // namespace emulation
