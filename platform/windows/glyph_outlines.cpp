// wglUseFontOutlinesA and W: opengl32.dll compiles the glyphs' lists through
// its driver, past the program's glNewList, so whatever the emulation kept
// under those names (a list that held combiner commands) is gone, and so is
// any glyph bitmap the glyph replay kept for them.
#include "platform/windows/opengl32.h"

#include "emulation/hooks.h"
#include "glyph_replay/glyph_replay.h"

namespace real = platform::windows::opengl32;

namespace {

BOOL listsMade(BOOL made, DWORD count, DWORD listBase) {
    if (!made) return made;
    emulation::hooks::deleteLists(listBase, static_cast<GLsizei>(count));
    glyphReplay::listsChanged(listBase, static_cast<GLsizei>(count));
    return made;
}

}  // namespace

BOOL WINAPI wglUseFontOutlinesA(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion,
                                int format, LPGLYPHMETRICSFLOAT metrics) {
    return listsMade(real::wglUseFontOutlinesA(dc, first, count, listBase, deviation, extrusion, format, metrics),
                     count, listBase);
}

BOOL WINAPI wglUseFontOutlinesW(HDC dc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion,
                                int format, LPGLYPHMETRICSFLOAT metrics) {
    return listsMade(real::wglUseFontOutlinesW(dc, first, count, listBase, deviation, extrusion, format, metrics),
                     count, listBase);
}
