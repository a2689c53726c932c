// wglUseFontBitmapsA: the selected font's glyphs become glBitmap display
// lists in the current context.
#include "platform/fonts.h"

#include "platform/seams.h"
#include "platform/wgl.h"

#include <iterator>

namespace {

// The unpack state glBitmap reads its data with, set to match fonts::Glyph
// while the lists compile and restored afterwards.
class TightUnpacking {
public:
    // Each value is saved just before it is overwritten. Both this and the destructor need the
    // same context to be current.
    TightUnpacking() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            glGetIntegerv(names[i], &saved[i]);
            glPixelStorei(names[i], tight[i]);
        }
    }
    ~TightUnpacking() {
        for (std::size_t i = 0; i < std::size(names); ++i) glPixelStorei(names[i], saved[i]);
    }
    TightUnpacking(const TightUnpacking&) = delete;
    TightUnpacking& operator=(const TightUnpacking&) = delete;

private:
    static constexpr GLenum names[] = {GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_UNPACK_ROW_LENGTH,
                                       GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_ALIGNMENT};
    // Paired with names by index, so both arrays must keep the same order. With alignment 1 a row
    // 10 pixels wide takes 2 bytes; GL's default of 4 would step 4 bytes per row.
    static constexpr GLint tight[] = {GL_FALSE, GL_FALSE, 0, 0, 0, 1};
    GLint saved[std::size(names)] = {};
};

void compileLists(const std::vector<fonts::Glyph>& glyphs, DWORD listBase) {
    // A glyph without bits still gets its list, because the advance must move the raster position;
    // glBitmap is then handed this byte's address.
    static const GLubyte nothing = 0;
    TightUnpacking unpacking;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const fonts::Glyph& glyph = glyphs[i];
        // Glyph i goes into list listBase + i: with listBase 1000, the third glyph is list 1002.
        glNewList(static_cast<GLuint>(listBase + i), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(glyph.xorig), static_cast<GLfloat>(glyph.yorig),
                 static_cast<GLfloat>(glyph.advance), 0.0f, glyph.bits.empty() ? &nothing : glyph.bits.data());
        glEndList();
    }
}

}  // namespace

BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    if (seams::callFails("wglUseFontBitmapsA")) return FALSE;
    // The null test on dc must come before its font is read. List 0 is refused because GL reserves
    // that name.
    if (!dc || !glXGetCurrentContext() || !fonts::isLive(dc->selectedFont) || listBase == 0) return FALSE;
    std::vector<fonts::Glyph> glyphs;
    // Every glyph is rasterised before the first list is compiled, so a failure here leaves
    // existing lists untouched.
    if (!fonts::rasterise(*dc->selectedFont, first, count, glyphs)) return FALSE;
    compileLists(glyphs, listBase);
    return TRUE;
}
