#include "framework/gl_window.h"

#include "log/error_log.h"

namespace {

struct GLErrorText {
    GLenum code;
    const char* name;
    const char* explanation;
};

const GLErrorText errorTexts[] = {
    {GL_INVALID_ENUM, "\tGL_INVALID_ENUM", "\tGLenum Argument out of range."},
    {GL_INVALID_VALUE, "\tGL_INVALID_VALUE", "\tNumeric Argument out of range."},
    {GL_INVALID_OPERATION, "\tGL_INVALID_OPERATION", "\tInvalid Operation in current state."},
    {GL_STACK_UNDERFLOW, "\tGL_STACK_UNDERFLOW", "\tStack Underflow."},
    {GL_STACK_OVERFLOW, "\tGL_STACK_OVERFLOW", "\tStack Overflow."},
    {GL_OUT_OF_MEMORY, "\tGL_OUT_OF_MEMORY", "\tOut of memory."},
};

}  // namespace

// One pending error per call: glGetError returns and clears one flag at a
// time, so further ones are reported in the following frames.
void GLWindow::checkGLError() {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) return;
    errorLog.logError("OpenGL Error:");
    for (const GLErrorText& text : errorTexts) {
        if (text.code != code) continue;
        errorLog.logError(text.name);
        errorLog.logError(text.explanation);
        return;
    }
}
