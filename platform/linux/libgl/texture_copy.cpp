#include "platform/linux/libgl/texture_copy.h"

#include "platform/linux/handles.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/wgl/wgl.h"

namespace textureCopy {

namespace {

GLint integer(GLenum pname) {
    GLint value = 0;
    realgl::glGetIntegerv(pname, &value);
    return value;
}

using CopyTexImage2D = void(APIENTRY*)(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint);

void copyTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width,
                    GLsizei height) {
    static const CopyTexImage2D copy = reinterpret_cast<CopyTexImage2D>(
        reinterpret_cast<void (*)()>(realgl::procAddress("glCopyTexImage2D")));
    if (copy) copy(target, level, internalFormat, x, y, width, height, 0);
}

// Outside list compilation, where the calls would be recorded instead.
bool executing() { return integer(GL_LIST_INDEX) == 0; }

void copyOneTexel(HGLRC context, GLint x, GLint y) {
    if (context->copySink == 0) {
        realgl::glGenTextures(1, &context->copySink);
        realgl::glBindTexture(GL_TEXTURE_2D, context->copySink);
        copyTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, x, y, 1, 1);
        return;
    }
    realgl::glBindTexture(GL_TEXTURE_2D, context->copySink);
    realgl::glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, 1, 1);
}

}  // namespace

void copied(GLint x, GLint y, GLsizei width, GLsizei height) {
    HGLRC context = wglGetCurrentContext();
    if (!context || context->glxContext != glXGetCurrentContext() || width <= 0 || height <= 0) return;
    if (!executing()) return;
    const GLint bound = integer(GL_TEXTURE_BINDING_2D);
    copyOneTexel(context, x, y);
    realgl::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

}  // namespace textureCopy
