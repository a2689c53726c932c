// The OpenGL functions the register-combiner emulation must see, defined
// from its one table (emulation/interposed.h): the web layer supplies only
// how each reaches the fixed-function module, which is its driver.
#include "emulation/interposed.h"
#include "emulation/list_names.h"
#include "fixed_function/fixed_function.h"
#include "platform/linux/libgl/opengl.h"

namespace {

namespace ff = fixed_function;

struct FixedFunction : emulation::interposition::PlatformSteps {
    static void glBegin(GLenum mode) { ff::glBegin(mode); }
    static void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                         const GLubyte* bitmap) {
        ff::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
    }
    static void glCallList(GLuint list) { ff::glCallList(list); }
    // The module takes the names already read from the caller's array.
    static void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
        const std::vector<GLuint> names = emulation::ListNames(n, type, lists).stored();
        ff::glCallLists(static_cast<GLsizei>(names.size()), names.data());
    }
    static void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                    GLsizei width, GLsizei height) {
        ff::glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
    }
    static void glDeleteLists(GLuint list, GLsizei range) { ff::glDeleteLists(list, range); }
    static void glDisable(GLenum cap) { ff::glDisable(cap); }
    static void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
        ff::glDrawPixels(width, height, format, type, pixels);
    }
    static void glEnable(GLenum cap) { ff::glEnable(cap); }
    static void glEnd() { ff::glEnd(); }
    static void glEndList() { ff::glEndList(); }
    static void glGetBooleanv(GLenum pname, GLboolean* params) {
        GLfloat values[16] = {};
        ff::glGetFloatv(pname, values);
        for (int i = 0; i < valueCount(pname); ++i) params[i] = values[i] != 0;
    }
    static GLenum glGetError() { return ff::glGetError(); }
    static void glGetDoublev(GLenum pname, GLdouble* params) {
        GLfloat values[16] = {};
        ff::glGetFloatv(pname, values);
        for (int i = 0; i < valueCount(pname); ++i) params[i] = values[i];
    }
    static void glGetFloatv(GLenum pname, GLfloat* params) { ff::glGetFloatv(pname, params); }
    static void glGetIntegerv(GLenum pname, GLint* params) { ff::glGetIntegerv(pname, params); }
    static const GLubyte* glGetString(GLenum name) { return ff::glGetString(name); }
    static GLboolean glIsEnabled(GLenum cap) { return ff::glIsEnabled(cap); }
    static void glNewList(GLuint list, GLenum mode) { ff::glNewList(list, mode); }
    static void glPopAttrib() { ff::glPopAttrib(); }
    static void glPushAttrib(GLbitfield mask) { ff::glPushAttrib(mask); }

private:
    // How many values a query writes: the matrices 16, the colours, the
    // viewport and the raster position 4, the rest 1.
    static int valueCount(GLenum pname) {
        switch (pname) {
        case GL_MODELVIEW_MATRIX:
        case GL_PROJECTION_MATRIX:
            return 16;
        case GL_CURRENT_COLOR:
        case GL_CURRENT_RASTER_POSITION:
        case GL_COLOR_CLEAR_VALUE:
        case GL_VIEWPORT:
            return 4;
        default:
            return 1;
        }
    }
};

using Functions = emulation::interposition::Interposed<FixedFunction>;

}  // namespace

#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name params { return Functions::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
