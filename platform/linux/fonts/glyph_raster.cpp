// FreeType renders a font's characters as 1-bit glyphs in glBitmap's layout.
#include "platform/linux/fonts/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>

namespace fonts {

namespace {

// The process keeps one FreeType library; faces are opened per call.
FT_Library library() {
    static FT_Library const handle = [] {
        FT_Library opened = nullptr;
        return FT_Init_FreeType(&opened) == 0 ? opened : nullptr;
    }();
    return handle;
}

// Windows-1252, the ANSI code page, differs from Unicode only in 0x80-0x9F.
FT_ULong unicodeFor(DWORD code) {
    static const FT_ULong high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    return code >= 0x80 && code <= 0x9F ? high[code - 0x80] : code;
}

// The em size in 26.6 pixels that gives a cell (ascent plus descent, as GDI
// measures it) of the wanted height.
FT_F26Dot6 emForCellHeight(FT_Face face, int cellHeight) {
    double cellUnits = static_cast<double>(face->ascender) - face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) cellUnits = os2->usWinAscent + os2->usWinDescent;
    if (cellUnits <= 0 || face->units_per_EM == 0) return cellHeight * 64;
    return static_cast<FT_F26Dot6>(std::lround(cellHeight * 64.0 * face->units_per_EM / cellUnits));
}

bool setSize(FT_Face face, int height) {
    // A negative height is the character height, which is the em size.
    if (height < 0) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(-height)) == 0;
    const int cellHeight = height > 0 ? height : 16;
    if (!FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(cellHeight)) == 0;
    return FT_Set_Char_Size(face, 0, emForCellHeight(face, cellHeight), 72, 72) == 0;
}

int wholePixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

bool copyBitmap(FT_GlyphSlot slot, Glyph& glyph) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return true;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.xorig = -slot->bitmap_left;
    glyph.yorig = glyph.height - slot->bitmap_top;
    const std::size_t rowBytes = (bitmap.width + 7) / 8;
    glyph.bits.resize(rowBytes * bitmap.rows);
    const unsigned char* top = bitmap.pitch >= 0
                                   ? bitmap.buffer
                                   : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1) * -bitmap.pitch;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = top + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&glyph.bits[(bitmap.rows - 1 - row) * rowBytes], source, rowBytes);
    }
    return true;
}

bool renderGlyph(FT_Face face, FT_UInt index, Glyph& glyph) {
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    glyph.advance = wholePixels(face->glyph->advance.x);
    return copyBitmap(face->glyph, glyph);
}

// How far a character the font lacks moves on: as far as its missing-glyph
// glyph would.
bool missingAdvance(FT_Face face, int& advance) {
    if (FT_Load_Glyph(face, 0, FT_LOAD_TARGET_MONO) != 0) return false;
    advance = wholePixels(face->glyph->advance.x);
    return true;
}

bool rasteriseFace(FT_Face face, int height, DWORD first, DWORD count, std::vector<Glyph>& glyphs) {
    if (!setSize(face, height)) return false;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // keeps the face's own map when it has none
    int lackingAdvance = -1;
    glyphs.assign(count, Glyph{});
    for (DWORD i = 0; i < count; ++i) {
        const FT_UInt index = FT_Get_Char_Index(face, unicodeFor(first + i));
        if (index != 0) {
            if (!renderGlyph(face, index, glyphs[i])) return false;
            continue;
        }
        if (lackingAdvance < 0 && !missingAdvance(face, lackingAdvance)) return false;
        glyphs[i].advance = lackingAdvance;
    }
    return true;
}

}  // namespace

bool canOpen(const std::string& file, int index) {
    FT_Library freetype = library();
    FT_Face face = nullptr;
    if (!freetype || FT_New_Face(freetype, file.c_str(), index, &face) != 0) return false;
    FT_Done_Face(face);
    return true;
}

bool rasterise(const HGDIOBJ__& font, DWORD first, DWORD count, std::vector<Glyph>& glyphs) {
    FT_Library freetype = library();
    FT_Face face = nullptr;
    if (!freetype || FT_New_Face(freetype, font.fontFile.c_str(), font.fontIndex, &face) != 0) return false;
    const bool rendered = rasteriseFace(face, font.height, first, count, glyphs);
    FT_Done_Face(face);
    return rendered;
}

}  // namespace fonts
