// wglUseFontBitmapsA: the selected font's glyphs become glBitmap display
// lists in the current context.
#include "platform/linux/fonts/fonts.h"

#include "glyph_replay/glyph_replay.h"
#include "glyph_replay/tight_unpacking.h"
#include "platform/linux/seams/seams.h"
#include "platform/win32_api/wgl.h"

#include <utility>

namespace {

// Glyph i goes into list listBase + i: with first 32 and listBase 1000, character 65 is drawn by
// list 1033.
void compileLists(const std::vector<fonts::Glyph>& glyphs, DWORD listBase) {
    static const GLubyte nothing = 0;
    // Stays alive over the whole loop, since glBitmap reads the bits under the unpack state of
    // compile time, not of the later call. Rows are packed to whole bytes: 9 pixels take 2.
    glyphReplay::TightUnpacking unpacking;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const fonts::Glyph& glyph = glyphs[i];
        glNewList(static_cast<GLuint>(listBase + i), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(glyph.xorig), static_cast<GLfloat>(glyph.yorig),
                 static_cast<GLfloat>(glyph.advance), 0.0f, glyph.bits.empty() ? &nothing : glyph.bits.data());
        glEndList();
    }
}

}  // namespace

BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    if (seams::callFails("wglUseFontBitmapsA")) return FALSE;
    if (!dc || !glXGetCurrentContext() || !fonts::isLive(dc->selectedFont) || listBase == 0) return FALSE;
    std::vector<fonts::Glyph> glyphs;
    // Every glyph is rendered before the first list is opened, so a font failure leaves existing
    // lists untouched.
    if (!fonts::rasterise(*dc->selectedFont, first, count, glyphs)) return FALSE;
    compileLists(glyphs, listBase);
    // Comes last because the move empties glyphs, which compileLists still reads.
    glyphReplay::made(static_cast<GLuint>(listBase), std::move(glyphs));
    return TRUE;
}
