/*
 * Sets up a fresh GL context for a test, loads the entry points in it, and gives the test helpers
 * to make textures, bind them, set a pixel projection, read pixels back and collect errors.
 * Textures are recorded as they are made and deleted at the end while there is still a context.
 * Both passes a call to the emulation and to the CPU model with the same arguments, so that what
 * GL draws can be compared with what the model computes.
 */
#include "tests/combiners/combiner_fixture.h"

#include "platform/linux/seams/seams_control.h"

void CombinerTest::SetUp() {
    seams::resetAll();
    context = std::make_unique<GlxContext>(SURFACE, SURFACE);
    // A fatal assertion returns from SetUp at once; GoogleTest then skips the test body but still
    // runs TearDown. The context is made current before the entry points are loaded because they
    // are looked up in the current context.
    ASSERT_TRUE(context->valid()) << "no GL context on the test display";
    context->makeCurrent();
    api = loadCombinerApi();
    ASSERT_TRUE(api.complete());
    glViewport(0, 0, SURFACE, SURFACE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The textures go first, since glDeleteTextures needs a current context. A test that switches
// contexts has to return to one that owns these names.
void CombinerTest::TearDown() {
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    context.reset();
}

GLuint CombinerTest::makeTexture(GLenum baseFormat, int width, int height, const std::vector<std::uint8_t>& texels,
                                 GLenum filter, GLenum wrap) {
    // GL_RGBA, and a base format not listed below, keeps GL_RGBA8. The sized formats ask for 8
    // bits a channel, so that byte texels keep their values.
    GLint internalFormat = GL_RGBA8;
    switch (baseFormat) {
    case GL_ALPHA:
        internalFormat = GL_ALPHA8;
        break;
    case GL_LUMINANCE:
        internalFormat = GL_LUMINANCE8;
        break;
    case GL_LUMINANCE_ALPHA:
        internalFormat = GL_LUMINANCE8_ALPHA8;
        break;
    case GL_INTENSITY:
        internalFormat = GL_INTENSITY8;
        break;
    case GL_RGB:
        internalFormat = GL_RGB8;
        break;
    default:
        break;
    }
    // GL_INTENSITY is an internal format but no pixel transfer format, so its texels are handed
    // over as luminance, one byte each.
    const GLenum format = baseFormat == GL_INTENSITY ? GL_LUMINANCE : baseFormat;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed: three GL_RGB texels take 9 bytes, where the default alignment of 4
    // would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 exists, and the default minifying filter wants mipmaps; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    textures.push_back(name);
    return name;
}

void CombinerTest::bindUnit(int unit, GLuint texture) {
    api.activeTexture(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    if (texture) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // Unit 0 is active again afterwards, which makeTexture and plain glEnable or glDisable calls
    // of GL_TEXTURE_2D count on.
    api.activeTexture(GL_TEXTURE0_ARB);
}

void CombinerTest::usePixelProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, SURFACE, 0, SURFACE, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<combiner_model::Bytes> CombinerTest::readPixels(int x, int y, int width, int height) {
    // GL writes four bytes a pixel straight into the vector, bottom row first, so Bytes must be
    // exactly four contiguous bytes.
    std::vector<combiner_model::Bytes> pixels(static_cast<size_t>(width * height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<GLenum> CombinerTest::drainErrors() {
    std::vector<GLenum> codes;
    // The limit of 16 ends the loop even if glGetError keeps reporting, as it may without a usable
    // context.
    for (GLenum code = glGetError(); code != GL_NO_ERROR && codes.size() < 16; code = glGetError()) {
        codes.push_back(code);
    }
    return codes;
}

void CombinerTest::Both::combinerParameterfv(GLenum pname, const GLfloat* params) {
    api.combinerParameterfv(pname, params);
    model.combinerParameterfv(pname, params);
}

void CombinerTest::Both::combinerParameteri(GLenum pname, GLint param) {
    api.combinerParameteri(pname, param);
    model.combinerParameteri(pname, param);
}

void CombinerTest::Both::combinerInput(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                                       GLenum componentUsage) {
    api.combinerInput(stage, portion, variable, input, mapping, componentUsage);
    model.combinerInput(stage, portion, variable, input, mapping, componentUsage);
}

void CombinerTest::Both::combinerOutput(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput,
                                        GLenum sumOutput, GLenum scale, GLenum bias, GLboolean abDotProduct,
                                        GLboolean cdDotProduct, GLboolean muxSum) {
    api.combinerOutput(stage, portion, abOutput, cdOutput, sumOutput, scale, bias, abDotProduct, cdDotProduct, muxSum);
    model.combinerOutput(stage, portion, abOutput, cdOutput, sumOutput, scale, bias, abDotProduct, cdDotProduct,
                         muxSum);
}

void CombinerTest::Both::finalCombinerInput(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage) {
    api.finalCombinerInput(variable, input, mapping, componentUsage);
    model.finalCombinerInput(variable, input, mapping, componentUsage);
}
