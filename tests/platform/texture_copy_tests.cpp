/*
 * Checks that glCopyTexSubImage2D puts the right alpha from the colour buffer into the bound
 * texture and disturbs nothing else. Each test clears the back buffer to known values, copies all
 * or part of it, then reads the texture back and compares it with a computed expectation. Around
 * the copy the tests watch the state a caller could see change: texture bindings, the error flag,
 * newly made texture names, display list contents and the red bias. The fixture leaves texture
 * unit 1 active, and its helpers act on whichever unit is active.
 */
#include "tests/support/gtest_xlib.h"

#include "current_context_test.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/seams/seams_control.h"

#include "gl/extension_api.h"

#include <vector>

namespace {

// Window and textures share this size, so a full copy maps each pixel to the texel at the same
// place.
const int side = 16;

// A window context whose back buffer is cleared to a grey of `alpha`, with a
// texture of the window's size bound to unit 1 (the active one) and another
// one to unit 0.
class TextureCopies : public gltest::CurrentContextTest {
protected:
    TextureCopies() : CurrentContextTest(side, side) {}

    void SetUp() override {
        CurrentContextTest::SetUp();
        // A fatal failure in the base set-up returns only from that function; without this check
        // the GL calls below would run with no usable context.
        if (HasFatalFailure()) return;
        glGenTextures(1, &other);
        // Bound while unit 0 is still active, so it has to come before the switch to unit 1. It
        // gets no storage here.
        glBindTexture(GL_TEXTURE_2D, other);
        activeTexture(GL_TEXTURE1_ARB);
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, side, side, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
        clearTo(0.5f);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    void activeTexture(GLenum unit) {
        using ActiveTexture = void(APIENTRY*)(GLenum);
        // The address comes back as a generic function pointer and goes through void (*)() on its
        // way to the real signature. A context must be current for the lookup.
        reinterpret_cast<ActiveTexture>(reinterpret_cast<void (*)()>(wglGetProcAddress("glActiveTextureARB")))(unit);
    }
    void clearTo(float alpha) {
        glClearColor(alpha, alpha, alpha, alpha);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    GLint bound() {
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        return texture;
    }
    std::vector<GLubyte> texels() {
        std::vector<GLubyte> alpha(side * side, 0);
        // One byte a texel with no row padding, so the texel at column x and row y is at y * side
        // + x.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        return alpha;
    }
    // Takes a fresh texture name, which shows whether others were handed out since the last one.
    GLuint nextName() {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }

    GLuint other = 0;
    GLuint target = 0;
};

TEST_F(TextureCopies, CopyWritesItsTextureAndLeavesEveryBindingAsItWas) {
    for (int copy = 0; copy < 3; ++copy) {
        // The alphas run 128, 255, 128, so a copy that was skipped or served from older contents
        // shows up in the next comparison.
        clearTo(copy == 1 ? 1.0f : 0.5f);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, side, side);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(bound(), GLint(target));
        EXPECT_EQ(texels(), std::vector<GLubyte>(side * side, copy == 1 ? 255 : 128));
    }
    // The loop checked only unit 1; this makes sure that unit 0 kept its own texture.
    activeTexture(GL_TEXTURE0_ARB);
    EXPECT_EQ(bound(), GLint(other));
}

TEST_F(TextureCopies, CopyIntoPartOfATextureLeavesTheRestAndReportsTheDriversErrorsOnce) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, side, side, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 std::vector<GLubyte>(side * side, 0).data());
    // One pixel from (3, 5) goes to texel (4, 2), which is index 2 * 16 + 4 = 36; the other 255
    // texels stay 0.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 4, 2, 3, 5, 1, 1);
    std::vector<GLubyte> expected(side * side, 0);
    expected[2 * side + 4] = 128;
    EXPECT_EQ(texels(), expected);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, side, 0, 0, 0, 1, 1);  // beyond the texture
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
    // A single bad copy must leave a single error, so the second read finds none.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(bound(), GLint(target));
}

// While a list is compiled the copy is only recorded, and so is nothing else:
// run later, the list copies into the texture bound then and binds nothing.
TEST_F(TextureCopies, CopyCompiledIntoAListRecordsOnlyTheCopy) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, side, side);
    glEndList();
    // Holds as long as names are handed out in sequence: target was the last one made, so the next
    // is one higher unless something took a name in between.
    EXPECT_EQ(nextName(), target + 1);  // no texture of the layer's made meanwhile
    glBindTexture(GL_TEXTURE_2D, other);
    // This texture had no storage until now, and the copy needs some to write into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, side, side, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    // The buffer held 0.5 when the list was compiled. Finding 255 afterwards proves that the copy
    // read the buffer when the list ran.
    clearTo(1.0f);
    glCallList(list);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(bound(), GLint(other));
    EXPECT_EQ(texels(), std::vector<GLubyte>(side * side, 255));
    glDeleteLists(list, 1);
}

// A copy of rows that differ, into an alpha texture or one that keeps all
// four channels, whatever red bias the caller has set: each texel is the
// colour buffer's alpha at its place, and the bias is the caller's again.
struct RowsCase {
    const char* name;
    GLenum internalFormat;
    float callersRedBias;
    // The first pair is the source corner in the colour buffer, the second the destination corner
    // in the texture.
    GLint x, y, xoffset, yoffset;
    GLsizei width, height;
};

// The partial cases use different source and destination corners and a 9 by 7 size, so swapped
// axes or mixed-up offsets change the result.
const RowsCase rowsCases[] = {
    {"AlphaWhole", GL_ALPHA8, 0.0f, 0, 0, 0, 0, side, side},
    {"AlphaPart", GL_ALPHA8, 0.0f, 3, 5, 1, 2, 9, 7},
    {"AlphaUnderTheCallersBias", GL_ALPHA8, 0.25f, 0, 0, 0, 0, side, side},
    {"FourChannelsPart", GL_RGBA8, 0.0f, 3, 5, 1, 2, 9, 7},
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes.
void PrintTo(const RowsCase& rowsCase, std::ostream* out) { *out << rowsCase.name; }

const GLenum redBias = 0x0D15;  // GL_RED_BIAS

class RowCopies : public TextureCopies, public testing::WithParamInterface<RowsCase> {
protected:
    void clearRowsApart() {
        glEnable(GL_SCISSOR_TEST);
        for (int row = 0; row < side; ++row) {
            glScissor(0, row, side, 1);
            // The scissor box confines each clear to one row, giving alphas of 8, 24, 40 and so on
            // up to 248, so no two rows are alike.
            clearTo(float(row * 16 + 8) / 255.0f);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    std::vector<GLubyte> colourBufferAlpha() {
        std::vector<GLubyte> alpha(side * side, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, side, side, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
        return alpha;
    }
    void setRedBias(float bias) {
        using PixelTransferf = void(APIENTRY*)(GLenum, GLfloat);
        // Looked up through realgl, unlike the lookup by wglGetProcAddress in activeTexture.
        reinterpret_cast<PixelTransferf>(reinterpret_cast<void (*)()>(realgl::procAddress("glPixelTransferf")))(redBias,
                                                                                                                bias);
    }
};

TEST_P(RowCopies, EveryTexelIsTheAlphaAtItsPlaceAndTheBiasIsTheCallers) {
    const RowsCase& rowsCase = GetParam();
    glTexImage2D(GL_TEXTURE_2D, 0, rowsCase.internalFormat, side, side, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 std::vector<GLubyte>(side * side, 0).data());
    clearRowsApart();
    const std::vector<GLubyte> drawn = colourBufferAlpha();
    std::vector<GLubyte> expected(side * side, 0);
    // For AlphaPart the first texel is index 2 * 16 + 1 = 33 and takes pixel 5 * 16 + 3 = 83,
    // whose row was cleared to 5 * 16 + 8 = 88.
    for (int row = 0; row < rowsCase.height; ++row)
        for (int column = 0; column < rowsCase.width; ++column)
            expected[(rowsCase.yoffset + row) * side + rowsCase.xoffset + column] =
                drawn[(rowsCase.y + row) * side + rowsCase.x + column];
    // Set only after the upload and the read of the colour buffer, since pixel transfer settings
    // apply to both.
    setRedBias(rowsCase.callersRedBias);

    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, rowsCase.xoffset, rowsCase.yoffset, rowsCase.x, rowsCase.y, rowsCase.width,
                        rowsCase.height);

    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Neither bias used by the cases is -1, so the query must really have written the value.
    GLfloat bias = -1;
    glGetFloatv(redBias, &bias);
    EXPECT_EQ(bias, rowsCase.callersRedBias);
    // Reading a texture back also goes through pixel transfer, so the bias is cleared once it has
    // been checked.
    setRedBias(0);
    EXPECT_EQ(texels(), expected);
    EXPECT_EQ(bound(), GLint(target));
}

INSTANTIATE_TEST_SUITE_P(Rows, RowCopies, testing::ValuesIn(rowsCases));

// Rows past the texture's top: the driver refuses the copy whole.
TEST_F(RowCopies, ACopyPastTheTextureCopiesNoRow) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, side, side, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 std::vector<GLubyte>(side * side, 0).data());
    clearRowsApart();
    // Rows 1 to 16 are asked for and the last valid one is 15. Fifteen rows would fit, yet none
    // may be written.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 1, 0, 0, side, side);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(texels(), std::vector<GLubyte>(side * side, 0));
}

}  // namespace
