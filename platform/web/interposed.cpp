// The OpenGL functions the register-combiner emulation must see, defined
// from its one table (emulation/interposed.h): the web layer supplies only
// how each reaches the fixed-function module, which is its driver.
#include "emulation/interposed.h"
#include "emulation/list_names.h"
#include "fixed_function/fixed_function.h"
#include "platform/win32_api/opengl.h"

namespace {

namespace ff = fixed_function;

// Hands OpenGL calls to fixed_function, converting arguments or results where that module is asked
// in another type. Interposed takes this struct as its template argument, so the calls are bound
// at compile time, with no object and no state kept here. A call enters by the functions generated
// at the end of the file, passes through Functions and reaches the driver through these static
// members. The ff:: qualifier matters: without it a forwarding member would find its own name
// first and call itself.
struct FixedFunction : emulation::interposition::PlatformSteps {
    static void glBegin(GLenum mode) { ff::glBegin(mode); }
    static void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                         const GLubyte* bitmap) {
        ff::glBitmap(width, height, xorig, yorig, xmove, ymove, bitmap);
    }
    static void glCallList(GLuint list) { ff::glCallList(list); }
    // The module takes the names already read from the caller's array.
    static void glCallLists(GLsizei n, GLenum type, const GLvoid* lists) {
        // The names stay in a local vector because the ListNames temporary ends with this
        // statement, while the call below still reads the array. The count passed on is the
        // vector's size, not n.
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
        // The answer is fetched as floats into room for the largest one, a matrix of 16, and only
        // valueCount(pname) values are copied out. The caller's array may be just that long: 4 for
        // GL_VIEWPORT, 1 for GL_DEPTH_TEST.
        GLfloat values[16] = {};
        ff::glGetFloatv(pname, values);
        // The comparison makes every nonzero value true: 0.25 gives 1, where a plain conversion to
        // GLboolean would cut it to 0.
        for (int i = 0; i < valueCount(pname); ++i) params[i] = values[i] != 0;
    }
    static GLenum glGetError() { return ff::glGetError(); }
    static void glGetDoublev(GLenum pname, GLdouble* params) {
        // Takes the same way as glGetBooleanv, so the doubles carry no more than float precision.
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
    static void glArrayElement(GLint i) { ff::glArrayElement(i); }
    static void glDrawArrays(GLenum mode, GLint first, GLsizei count) { ff::glDrawArrays(mode, first, count); }
    static void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
        ff::glDrawElements(mode, count, type, indices);
    }
    static void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) { rect(x1, y1, x2, y2); }
    static void glRectdv(const GLdouble* v1, const GLdouble* v2) { rect(v1[0], v1[1], v2[0], v2[1]); }
    static void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) { ff::glRectf(x1, y1, x2, y2); }
    static void glRectfv(const GLfloat* v1, const GLfloat* v2) { ff::glRectf(v1[0], v1[1], v2[0], v2[1]); }
    static void glRecti(GLint x1, GLint y1, GLint x2, GLint y2) { rect(x1, y1, x2, y2); }
    static void glRectiv(const GLint* v1, const GLint* v2) { rect(v1[0], v1[1], v2[0], v2[1]); }
    static void glRects(GLshort x1, GLshort y1, GLshort x2, GLshort y2) { rect(x1, y1, x2, y2); }
    static void glRectsv(const GLshort* v1, const GLshort* v2) { rect(v1[0], v1[1], v2[0], v2[1]); }

private:
    // Brings the double, int and short forms to the float one. Shorts convert exactly; doubles are
    // rounded to float, and so are ints beyond 2^24, so that 16777217 becomes 16777216.
    template <typename T>
    static void rect(T x1, T y1, T x2, T y2) {
        ff::glRectf(static_cast<GLfloat>(x1), static_cast<GLfloat>(y1), static_cast<GLfloat>(x2),
                    static_cast<GLfloat>(y2));
    }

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
        // A query with several values needs its own case above, or glGetBooleanv and glGetDoublev
        // pass on only the first. More than 16 would also need larger arrays there.
        default:
            return 1;
        }
    }
};

using Functions = emulation::interposition::Interposed<FixedFunction>;

}  // namespace

// Each table entry becomes one global function. params and args bring their own parentheses, so an
// entry for glEnable would read glEnable(GLenum cap) { return Functions::glEnable(cap); }. The
// return also serves void functions, as C++ lets them return a void expression.
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name params { return Functions::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
