// wglUseFontBitmapsA and W, with the lists of empty glyphs made here. Wine's
// own makes an empty glyph's list (the space's) with glBitmap(0, 0, ...,
// NULL), and Mesa's display-list compiler takes that null image for a failed
// allocation: GL_OUT_OF_MEMORY. So each empty glyph gets the same list from
// here (a 0 x 0 bitmap that only moves the raster position by the glyph's
// advance), given bits that are not null, and every run of other glyphs is
// still opengl32.dll's, errors and all. Each glyph's bitmap, as GDI gives
// it, also goes to the glyph replay, which draws a glCallLists of these lists
// as one batch (glyph_replay/).
#include "platform/windows/opengl32.h"

#include "emulation/hooks.h"
#include "glyph_replay/glyph_replay.h"

#include <algorithm>
#include <vector>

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

// GDI's 1-bit rows run top-down, each padded to a whole DWORD; glBitmap's
// run bottom-up in whole bytes. The origin is the black box's lower left
// corner seen from the pen position on the baseline.
bool replayGlyph(const Glyphs& glyphs, HDC dc, DWORD character, glyphReplay::Glyph& glyph) {
    GLYPHMETRICS metrics{};
    const DWORD size = glyphs.outline(dc, character, GGO_BITMAP, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR || metrics.gmCellIncY != 0) return false;
    glyph.advance = metrics.gmCellIncX;
    if (size == 0) return true;
    std::vector<GLubyte> rows(size);
    if (glyphs.outline(dc, character, GGO_BITMAP, &metrics, size, rows.data(), &identity) == GDI_ERROR) return false;
    glyph.width = int(metrics.gmBlackBoxX);
    glyph.height = int(metrics.gmBlackBoxY);
    glyph.xorig = -metrics.gmptGlyphOrigin.x;
    glyph.yorig = glyph.height - metrics.gmptGlyphOrigin.y;
    const std::size_t pitch = (std::size_t(glyph.width) + 31) / 32 * 4;
    const std::size_t rowBytes = (std::size_t(glyph.width) + 7) / 8;
    if (pitch * std::size_t(glyph.height) > rows.size()) return false;
    glyph.bits.resize(rowBytes * std::size_t(glyph.height));
    for (int row = 0; row < glyph.height; ++row) {
        const GLubyte* source = rows.data() + pitch * std::size_t(glyph.height - 1 - row);
        std::copy(source, source + rowBytes, glyph.bits.begin() + std::ptrdiff_t(rowBytes * std::size_t(row)));
    }
    return true;
}

// Only a whole range the replay can draw: a glyph it cannot read leaves the
// range to opengl32.dll's lists.
void replayGlyphs(const Glyphs& glyphs, HDC dc, DWORD first, DWORD count, DWORD listBase) {
    std::vector<glyphReplay::Glyph> replayed(count);
    for (DWORD i = 0; i < count; ++i) {
        if (!replayGlyph(glyphs, dc, first + i, replayed[i])) return;
    }
    glyphReplay::made(GLuint(listBase), std::move(replayed));
}

BOOL listsOfGlyphs(const Glyphs& glyphs, HDC dc, DWORD first, DWORD count, DWORD listBase) {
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

// Whatever the replay kept under these names goes first: a call that fails
// part way has made some of the lists anew.
BOOL useFontBitmaps(const Glyphs& glyphs, HDC dc, DWORD first, DWORD count, DWORD listBase) {
    glyphReplay::listsChanged(GLuint(listBase), GLsizei(count));
    if (!listsOfGlyphs(glyphs, dc, first, count, listBase)) return FALSE;
    replayGlyphs(glyphs, dc, first, count, listBase);
    return TRUE;
}

}  // namespace

BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    return useFontBitmaps({real::wglUseFontBitmapsA, GetGlyphOutlineA}, dc, first, count, listBase);
}

BOOL WINAPI wglUseFontBitmapsW(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    return useFontBitmaps({real::wglUseFontBitmapsW, GetGlyphOutlineW}, dc, first, count, listBase);
}
