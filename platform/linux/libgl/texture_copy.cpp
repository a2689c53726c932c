#include "platform/linux/libgl/texture_copy.h"

#include "platform/linux/handles.h"
#include "platform/linux/libgl/current_context.h"
#include "platform/linux/libgl/realgl.h"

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

constexpr GLenum redBias = 0x0D15;  // GL_RED_BIAS
constexpr GLenum alpha4 = 0x803B;   // GL_ALPHA4
constexpr GLenum alpha12 = 0x803D;  // GL_ALPHA12
constexpr GLenum alpha16 = 0x803E;  // GL_ALPHA16

using PixelTransferf = void(APIENTRY*)(GLenum, GLfloat);

void pixelTransferf(GLenum name, GLfloat value) {
    static const PixelTransferf transfer = reinterpret_cast<PixelTransferf>(
        reinterpret_cast<void (*)()>(realgl::procAddress("glPixelTransferf")));
    if (transfer) transfer(name, value);
}

GLint levelParameter(GLenum target, GLint level, GLenum pname) {
    GLint value = 0;
    realgl::glGetTexLevelParameteriv(target, level, pname, &value);
    return value;
}

bool keepsOnlyAlpha(GLenum target, GLint level) {
    if (target != GL_TEXTURE_2D) return false;
    const GLint format = levelParameter(target, level, GL_TEXTURE_INTERNAL_FORMAT);
    return format == GL_ALPHA || format == alpha4 || format == GL_ALPHA8 || format == alpha12 ||
           format == alpha16;
}

// A copy the driver turns away is left to it whole, so that it still copies
// nothing and reports its error once.
bool fitsTheLevel(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height) {
    return xoffset >= 0 && yoffset >= 0 && width >= 0 && height >= 0 &&
           xoffset + width <= levelParameter(target, level, GL_TEXTURE_WIDTH) &&
           yoffset + height <= levelParameter(target, level, GL_TEXTURE_HEIGHT);
}

// While a pixel transfer operation is on, Mesa copies into a texture on the
// CPU instead of drawing the copy, so the driver compiles no blit shaders
// for it (about 30 ms of the first frame) and binds no render target. A red
// bias is one that an alpha texture does not keep. That CPU copy reads
// anything taller than one row wrongly, so it is given one row at a time.
class CopyWithoutDrawing {
public:
    CopyWithoutDrawing() {
        realgl::glGetFloatv(redBias, &callersBias);
        pixelTransferf(redBias, callersBias + 0.5f);
    }
    ~CopyWithoutDrawing() { pixelTransferf(redBias, callersBias); }
    CopyWithoutDrawing(const CopyWithoutDrawing&) = delete;
    CopyWithoutDrawing& operator=(const CopyWithoutDrawing&) = delete;

private:
    GLfloat callersBias = 0;
};

void copyByRows(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
                GLsizei height) {
    for (GLsizei row = 0; row < height; ++row)
        realgl::glCopyTexSubImage2D(target, level, xoffset, yoffset + row, x, y + row, width, 1);
}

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

void copy(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
          GLsizei height) {
    if (!executing() || !keepsOnlyAlpha(target, level) ||
        !fitsTheLevel(target, level, xoffset, yoffset, width, height)) {
        realgl::glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
        copied(x, y, width, height);
        return;
    }
    CopyWithoutDrawing withoutDrawing;
    copyByRows(target, level, xoffset, yoffset, x, y, width, height);
    copied(x, y, width, height);
}

void copied(GLint x, GLint y, GLsizei width, GLsizei height) {
    HGLRC context = currentContext::context();
    if (!context || context->glxContext != glXGetCurrentContext() || width <= 0 || height <= 0) return;
    if (!executing()) return;
    const GLint bound = integer(GL_TEXTURE_BINDING_2D);
    copyOneTexel(context, x, y);
    realgl::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

}  // namespace textureCopy
