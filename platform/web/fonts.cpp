// CreateFontA, SelectObject, DeleteObject and wglUseFontBitmapsA over the
// glyphs baked at build time (tools/bake_glyphs): the Linux build's
// FreeType rendering of the program's font, so the text is the same pixels.
// Every font is that one: the page has no other.
#include "platform/win32_api/wgl.h"
#include "platform/web/handles.h"

#include <new>
#include <set>

namespace {

struct BakedGlyph {
    int width;
    int height;
    int xorig;
    int yorig;
    int advance;
    unsigned offset;
};

#include "baked_glyphs.inc"

std::set<HGDIOBJ>& liveFonts() {
    static std::set<HGDIOBJ> fonts;
    return fonts;
}

HGDIOBJ stockFont() {
    static HGDIOBJ__ font{16, 400, "System", true};
    return &font;
}

bool isLive(HGDIOBJ object) { return object && (object == stockFont() || liveFonts().count(object)); }

// A glyph list draws the glyph with its origin at the raster position and
// moves the position on by its advance; codes without a baked glyph move on
// as far as a space.
void compileGlyph(GLuint list, DWORD code) {
    static const GLubyte nothing = 0;
    const bool baked = code >= static_cast<DWORD>(BAKED_FIRST) && code < static_cast<DWORD>(BAKED_FIRST + BAKED_COUNT);
    const BakedGlyph& glyph = BAKED_GLYPHS[baked ? code - BAKED_FIRST : 0];
    glNewList(list, GL_COMPILE);
    if (baked) {
        glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(glyph.xorig), static_cast<GLfloat>(glyph.yorig),
                 static_cast<GLfloat>(glyph.advance), 0.0f, glyph.width ? BAKED_BITS + glyph.offset : &nothing);
    } else {
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(glyph.advance), 0.0f, &nothing);
    }
    glEndList();
}

}  // namespace

HFONT WINAPI CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                         LPCSTR faceName) {
    HGDIOBJ__* font = new (std::nothrow) HGDIOBJ__;
    if (!font) return nullptr;
    font->height = height;
    font->weight = weight;
    if (faceName) font->faceName = faceName;
    liveFonts().insert(font);
    return font;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !isLive(object)) return nullptr;
    HGDIOBJ previous = dc->selectedFont ? dc->selectedFont : stockFont();
    dc->selectedFont = object;
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    if (!isLive(object)) return FALSE;
    if (object->stock) return TRUE;
    liveFonts().erase(object);
    delete object;
    return TRUE;
}

// The bitmaps are unpacked with rows of whole bytes, as baked.
BOOL WINAPI wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
    if (!dc || !wglGetCurrentContext() || listBase == 0) return FALSE;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (DWORD i = 0; i < count; ++i) compileGlyph(static_cast<GLuint>(listBase + i), first + i);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return TRUE;
}
