/*
 * Gives the program its extension functions by name: procAddress looks a name up in the FUNCTIONS
 * table and returns the address of a thin wrapper that forwards to the fixed-function module. The
 * many glMultiTexCoord variants come from a few templates, which all end in the module's
 * glMultiTexCoord4f with float values. The caller casts the returned PROC back to the function's
 * real type, so each wrapper's parameters and APIENTRY convention must match the signature that
 * belongs to its name. The wrappers keep no state of their own.
 */
#include "platform/web/gl_extensions.h"

#include "emulation/named_functions.h"
#include "fixed_function/fixed_function.h"
#include "platform/win32_api/opengl.h"

namespace {

using emulation::asProc;
using emulation::findNamed;
using emulation::NamedFunction;

void APIENTRY activeTexture(GLenum unit) { fixed_function::glActiveTexture(unit); }
// One client-side unit is enough: the module has no vertex arrays.
void APIENTRY clientActiveTexture(GLenum unit) {
    if (unit != es3::TEXTURE0) fixed_function::glActiveTexture(unit);
}
void APIENTRY blendEquation(GLenum mode) { fixed_function::glBlendEquation(mode); }

// Missing coordinates take OpenGL's defaults, t = 0, r = 0 and q = 1; with q at 1, the division by
// q leaves the others unchanged. Integer values are converted and not normalised, so a GLshort 3
// becomes 3.0.
template <typename Scalar>
void APIENTRY multiTexCoord1(GLenum unit, Scalar s) {
    fixed_function::glMultiTexCoord4f(unit, static_cast<GLfloat>(s), 0, 0, 1);
}
// Both coordinates share one Scalar, as in the OpenGL signatures, so a single template covers the
// d, f, i and s forms.
template <typename Scalar>
void APIENTRY multiTexCoord2(GLenum unit, Scalar s, Scalar t) {
    fixed_function::glMultiTexCoord4f(unit, static_cast<GLfloat>(s), static_cast<GLfloat>(t), 0, 1);
}
// Only q is filled in here. GLdouble arguments are narrowed to float, as in the other forms.
template <typename Scalar>
void APIENTRY multiTexCoord3(GLenum unit, Scalar s, Scalar t, Scalar r) {
    fixed_function::glMultiTexCoord4f(unit, static_cast<GLfloat>(s), static_cast<GLfloat>(t), static_cast<GLfloat>(r),
                                      1);
}
// The one scalar form in which the caller sets q, and so the one that can ask for projective
// coordinates.
template <typename Scalar>
void APIENTRY multiTexCoord4(GLenum unit, Scalar s, Scalar t, Scalar r, Scalar q) {
    fixed_function::glMultiTexCoord4f(unit, static_cast<GLfloat>(s), static_cast<GLfloat>(t), static_cast<GLfloat>(r),
                                      static_cast<GLfloat>(q));
}
// N is the number of coordinates and has to be given in the table, since a pointer does not carry
// it. Exactly N values are read from v, and N must not exceed 4, the size of c.
template <typename Scalar, int N>
void APIENTRY multiTexCoordv(GLenum unit, const Scalar* v) {
    // Starts from the defaults and overwrites the first N: with N = 2 and v = {0.5, 0.25}, the
    // module receives (0.5, 0.25, 0, 1).
    GLfloat c[4] = {0, 0, 0, 1};
    for (int i = 0; i < N; ++i) c[i] = static_cast<GLfloat>(v[i]);
    fixed_function::glMultiTexCoord4f(unit, c[0], c[1], c[2], c[3]);
}

// clang-format off
const NamedFunction FUNCTIONS[] = {
    {"glActiveTextureARB", asProc(activeTexture)},
    {"glClientActiveTextureARB", asProc(clientActiveTexture)},
    {"glBlendEquationEXT", asProc(blendEquation)},
    {"glMultiTexCoord1dARB", asProc(multiTexCoord1<GLdouble>)}, {"glMultiTexCoord1dvARB", asProc(multiTexCoordv<GLdouble, 1>)},
    {"glMultiTexCoord1fARB", asProc(multiTexCoord1<GLfloat>)}, {"glMultiTexCoord1fvARB", asProc(multiTexCoordv<GLfloat, 1>)},
    {"glMultiTexCoord1iARB", asProc(multiTexCoord1<GLint>)}, {"glMultiTexCoord1ivARB", asProc(multiTexCoordv<GLint, 1>)},
    {"glMultiTexCoord1sARB", asProc(multiTexCoord1<GLshort>)}, {"glMultiTexCoord1svARB", asProc(multiTexCoordv<GLshort, 1>)},
    {"glMultiTexCoord2dARB", asProc(multiTexCoord2<GLdouble>)}, {"glMultiTexCoord2dvARB", asProc(multiTexCoordv<GLdouble, 2>)},
    {"glMultiTexCoord2fARB", asProc(multiTexCoord2<GLfloat>)}, {"glMultiTexCoord2fvARB", asProc(multiTexCoordv<GLfloat, 2>)},
    {"glMultiTexCoord2iARB", asProc(multiTexCoord2<GLint>)}, {"glMultiTexCoord2ivARB", asProc(multiTexCoordv<GLint, 2>)},
    {"glMultiTexCoord2sARB", asProc(multiTexCoord2<GLshort>)}, {"glMultiTexCoord2svARB", asProc(multiTexCoordv<GLshort, 2>)},
    {"glMultiTexCoord3dARB", asProc(multiTexCoord3<GLdouble>)}, {"glMultiTexCoord3dvARB", asProc(multiTexCoordv<GLdouble, 3>)},
    {"glMultiTexCoord3fARB", asProc(multiTexCoord3<GLfloat>)}, {"glMultiTexCoord3fvARB", asProc(multiTexCoordv<GLfloat, 3>)},
    {"glMultiTexCoord3iARB", asProc(multiTexCoord3<GLint>)}, {"glMultiTexCoord3ivARB", asProc(multiTexCoordv<GLint, 3>)},
    {"glMultiTexCoord3sARB", asProc(multiTexCoord3<GLshort>)}, {"glMultiTexCoord3svARB", asProc(multiTexCoordv<GLshort, 3>)},
    {"glMultiTexCoord4dARB", asProc(multiTexCoord4<GLdouble>)}, {"glMultiTexCoord4dvARB", asProc(multiTexCoordv<GLdouble, 4>)},
    {"glMultiTexCoord4fARB", asProc(multiTexCoord4<GLfloat>)}, {"glMultiTexCoord4fvARB", asProc(multiTexCoordv<GLfloat, 4>)},
    {"glMultiTexCoord4iARB", asProc(multiTexCoord4<GLint>)}, {"glMultiTexCoord4ivARB", asProc(multiTexCoordv<GLint, 4>)},
    {"glMultiTexCoord4sARB", asProc(multiTexCoord4<GLshort>)}, {"glMultiTexCoord4svARB", asProc(multiTexCoordv<GLshort, 4>)},
};
// clang-format on

}  // namespace

namespace glExtensions {

// A wrapper can be found only through its row in FUNCTIONS, so a new function needs both, with the
// name spelled as the program asks for it, suffix included.
PROC procAddress(const char* name) { return findNamed(FUNCTIONS, name); }

}  // namespace glExtensions
