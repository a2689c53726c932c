// wglUseFontBitmapsA and W, with the lists of empty glyphs made here. Wine's
// own makes an empty glyph's list (the space's) with glBitmap(0, 0, ...,
// NULL), and Mesa's display-list compiler takes that null image for a failed
// allocation: GL_OUT_OF_MEMORY. So each empty glyph gets the same list from
// here (a 0 x 0 bitmap that only moves the raster position by the glyph's
// advance), given bits that are not null, and every run of other glyphs is
// still opengl32.dll's, errors and all.
#include "platform/windows/opengl32.h"

#include "emulation/hooks.h"

namespace real = platform::windows::opengl32;

namespace {

const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

using UseFontBitmaps = BOOL(WINAPI*)(HDC, DWORD, DWORD, DWORD);
using GlyphOutline = DWORD(WINAPI*)(HDC, UINT, UINT, LPGLYPHMETRICS, DWORD, LPVOID, const MAT2*);

// One character set's pair: opengl32.dll's call and GDI's outline.
struct Glyphs {
    UseFontBitmaps useFontBitmaps;
    GlyphOutline outline;
};

// A glyph whose bitmap has no bytes; a glyph GDI cannot outline is left to
// opengl32.dll, which reports it.
bool emptyGlyph(const Glyphs& glyphs, HDC dc, DWORD glyph, GLYPHMETRICS* metrics) {
    return glyphs.outline(dc, glyph, GGO_BITMAP, metrics, 0, nullptr, &identity) == 0;
}

// Through the program's own list calls, so the emulation sees the list made.
void makeEmptyGlyphList(GLuint list, const GLYPHMETRICS& metrics) {
    static const GLubyte noBits = 0;
    glNewList(list, GL_COMPILE);
    glBitmap(0, 0, 0, 0, metrics.gmCellIncX, metrics.gmCellIncY, &noBits);
    glEndList();
}

// opengl32.dll compiles its lists through its driver, past the program's
// glNewList: whatever the emulation kept under those names is gone.
BOOL glyphRun(const Glyphs& glyphs, HDC dc, DWORD first, DWORD count, DWORD listBase) {
    if (!glyphs.useFontBitmaps(dc, first, count, listBase)) return FALSE;
    emulation::hooks::deleteLists(listBase, static_cast<GLsizei>(count));
    return TRUE;
}

BOOL useFontBitmaps(const Glyphs& glyphs, HDC dc, DWORD first, DWORD count, DWORD listBase) {
    DWORD runStart = first;
    for (DWORD glyph = first; glyph < first + count; ++glyph) {
        GLYPHMETRICS metrics{};
        if (!emptyGlyph(glyphs, dc, glyph, &metrics)) continue;
        if (glyph > runStart && !glyphRun(glyphs, dc, runStart, glyph - runStart, listBase + runStart - first))
            return FALSE;
        makeEmptyGlyphList(listBase + glyph - first, metrics);
        runStart = glyph + 1;
    }
    if (runStart == first + count && count > 0) return TRUE;
    return glyphRun(glyphs, dc, runStart, first + count - runStart, listBase + runStart - first);
}

}  // namespace

BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    return useFontBitmaps({real::wglUseFontBitmapsA, GetGlyphOutlineA}, dc, first, count, listBase);
}

BOOL WINAPI wglUseFontBitmapsW(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    return useFontBitmaps({real::wglUseFontBitmapsW, GetGlyphOutlineW}, dc, first, count, listBase);
}
