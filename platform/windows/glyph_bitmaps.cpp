// wglUseFontBitmapsA, with the lists of empty glyphs made here. Wine's own
// makes an empty glyph's list (the space's) with glBitmap(0, 0, ..., NULL),
// and Mesa's display-list compiler takes that null image for a failed
// allocation: GL_OUT_OF_MEMORY. So each empty glyph gets the same list from
// here (a 0 x 0 bitmap that only moves the raster position by the glyph's
// advance), given bits that are not null, and every run of other glyphs is
// still opengl32.dll's, errors and all.
#include "platform/windows/opengl32.h"

namespace real = platform::windows::opengl32;

namespace {

const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// A glyph whose bitmap has no bytes; a glyph GDI cannot outline is left to
// opengl32.dll, which reports it.
bool emptyGlyph(HDC dc, DWORD glyph, GLYPHMETRICS* metrics) {
    return GetGlyphOutlineA(dc, glyph, GGO_BITMAP, metrics, 0, nullptr, &identity) == 0;
}

void makeEmptyGlyphList(GLuint list, const GLYPHMETRICS& metrics) {
    static const GLubyte noBits = 0;
    real::glNewList(list, GL_COMPILE);
    real::glBitmap(0, 0, 0, 0, metrics.gmCellIncX, metrics.gmCellIncY, &noBits);
    real::glEndList();
}

}  // namespace

// Emulation hook: the lists made here hold bitmaps only, as the driver's own
// glyph lists do.
BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    DWORD runStart = first;
    for (DWORD glyph = first; glyph < first + count; ++glyph) {
        GLYPHMETRICS metrics{};
        if (!emptyGlyph(dc, glyph, &metrics)) continue;
        if (glyph > runStart && !real::wglUseFontBitmapsA(dc, runStart, glyph - runStart, listBase + runStart - first))
            return FALSE;
        makeEmptyGlyphList(listBase + glyph - first, metrics);
        runStart = glyph + 1;
    }
    if (runStart == first + count && count > 0) return TRUE;
    return real::wglUseFontBitmapsA(dc, runStart, first + count - runStart, listBase + runStart - first);
}
