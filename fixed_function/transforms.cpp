// The viewport and the modelview and projection matrix stacks.
#include "fixed_function/state.h"

namespace fixed_function {

namespace {

// Runs `change` on the current matrix, unless inside glBegin/glEnd.
template <typename Change>
void changeMatrix(Change change) {
    Context* context = current();
    if (!context) return;
    // OpenGL allows no matrix change between glBegin and glEnd. Commands kept in a list reach this
    // check when the list runs.
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    change(currentStack(*context).back());
}

}  // namespace

// The rectangle goes both into the state, which the attribute stack can save, and to the driver,
// which does the mapping. Negative sizes are refused first, so that neither sees them.
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (compiled([=] { glViewport(x, y, width, height); })) return;
    Context* context = current();
    if (!context) return;
    if (width < 0 || height < 0) return raise(GL_INVALID_VALUE);
    context->state.viewport = {x, y, width, height};
    driver().viewport(x, y, width, height);
}

// Selects the stack that later matrix calls work on, through currentStack. Just two stacks exist,
// so other modes, GL_TEXTURE among them, are refused.
void glMatrixMode(GLenum mode) {
    if (compiled([=] { glMatrixMode(mode); })) return;
    Context* context = current();
    if (!context) return;
    if (mode != legacy::MODELVIEW && mode != legacy::PROJECTION) return raise(GL_INVALID_ENUM);
    context->state.matrixMode = mode;
}

void glLoadIdentity() {
    if (compiled([] { glLoadIdentity(); })) return;
    changeMatrix([](Matrix& matrix) { matrix = Matrix::identity(); });
}

void glLoadMatrixf(const GLfloat* m) {
    // Copied before compiling, so that a list keeps the values and not the caller's pointer. The
    // replay passes them through fromColumns again, which needs loaded.m to be in the same order
    // as the input.
    const Matrix loaded = Matrix::fromColumns(m);
    if (compiled([=] { glLoadMatrixf(loaded.m.data()); })) return;
    changeMatrix([&](Matrix& matrix) { matrix = loaded; });
}

void glMultMatrixf(const GLfloat* m) {
    const Matrix factor = Matrix::fromColumns(m);
    if (compiled([=] { glMultMatrixf(factor.m.data()); })) return;
    // The new factor goes on the right, so the call made last acts on a vertex first:
    // glTranslatef(5, 0, 0) followed by glScalef(2, 2, 2) takes x = 1 to 2 and then to 7.
    changeMatrix([&](Matrix& matrix) { matrix = matrix * factor; });
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
    if (compiled([=] { glOrtho(left, right, bottom, top, zNear, zFar); })) return;
    // The projection divides by each of these differences, so equal planes have no matrix.
    if (left == right || bottom == top || zNear == zFar) return raise(GL_INVALID_VALUE);
    changeMatrix([&](Matrix& matrix) { matrix = matrix * Matrix::ortho(left, right, bottom, top, zNear, zFar); });
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (compiled([=] { glTranslatef(x, y, z); })) return;
    changeMatrix([&](Matrix& matrix) { matrix = matrix * Matrix::translation(x, y, z); });
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    if (compiled([=] { glScalef(x, y, z); })) return;
    changeMatrix([&](Matrix& matrix) { matrix = matrix * Matrix::scaling(x, y, z); });
}

void glPushMatrix() {
    if (compiled([] { glPushMatrix(); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    std::vector<Matrix>& stack = currentStack(*context);
    // A stack starts with one matrix, so 31 pushes fill it to 32 and the next raises the error and
    // leaves it unchanged.
    if (stack.size() >= MATRIX_STACK_DEPTH) return raise(legacy::STACK_OVERFLOW);
    // The argument refers into the vector itself, which push_back allows even when it has to
    // reallocate.
    stack.push_back(stack.back());
}

void glPopMatrix() {
    if (compiled([] { glPopMatrix(); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    std::vector<Matrix>& stack = currentStack(*context);
    // The last matrix is never popped, because changeMatrix and glPushMatrix call back() without
    // checking for an empty stack.
    if (stack.size() <= 1) return raise(legacy::STACK_UNDERFLOW);
    stack.pop_back();
}

}  // namespace fixed_function
