// wglUseFontBitmapsA: glyph display lists drawn as the program's text mode
// draws them, read back and compared with FreeType's own rendering.
#include "tests/support/gtest_xlib.h"

#include "platform/linux/handles.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/win32_api/wgl.h"
#include "tests/platform/font_gl_surface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <chrono>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

// Builds glyph lists in a real GLX context, draws text with them and compares lit pixels and
// raster position with a reference rendered straight from the same font file. The GlyphLists
// fixture owns the context, the selected font and the list names. A test calls build() first, then
// drawAndRead(), and hands the result to expectSamePixels together with ReferenceFace::litPixels.
// Both sides are sets of (x, y) with y counted down from the top, so they compare directly. The
// failure tests instead check that a refused build leaves the lists as glGenLists made them.
constexpr int firstGlyph = 32;
// Codes 32 to 32 + 96 - 1 = 127.
constexpr int glyphCount = 96;

// A negative height asks for an em size, a positive one for a cell height. The tests use both: -18
// in the fixture and 24 for the cell height case.
HFONT createFont(int height) {
    return CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Courier New");
}

// FreeType's 1-bit rendering of the same face, as the oracle.
class ReferenceFace {
public:
    // A step that fails leaves its pointer null and the following steps are skipped. Nothing is
    // reported here; setEmPixels returns false for a null face, which is why tests assert it
    // before rendering.
    ReferenceFace(const HGDIOBJ__& font) {
        FT_Init_FreeType(&library);
        if (library) FT_New_Face(library, font.fontFile.c_str(), font.fontIndex, &face);
        if (face) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    }
    // The face goes first, because FT_Done_FreeType also destroys the faces that belong to the
    // library.
    ~ReferenceFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // A copy would hold the same FreeType handles and release them a second time.
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    bool setEmPixels(int pixels) { return face && FT_Set_Pixel_Sizes(face, 0, pixels) == 0; }
    // The em size GDI gives a font whose cell (win ascent plus descent) is cellHeight.
    bool setCellHeight(int cellHeight) {
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (!os2) return false;
        // Scales the cell to the em in font units. For example, with 2048 units per em and ascent
        // plus descent of 2320, a cell of 24 gives an em of about 21.19 pixels.
        const double em = cellHeight * double(face->units_per_EM) / (os2->usWinAscent + os2->usWinDescent);
        // The size is in 1/64 units, rounded to nearest: 21.19 pixels becomes 1356. At 72 dpi a
        // point equals a pixel, so the pixel size goes in unchanged and keeps its fraction.
        return FT_Set_Char_Size(face, 0, FT_F26Dot6(em * 64 + 0.5), 72, 72) == 0;
    }

    // Lit pixels of text with its baseline starting at (x, y), y down.
    std::set<std::pair<int, int>> litPixels(const std::string& text, int x, int y) {
        std::set<std::pair<int, int>> lit;
        int pen = x;
        for (unsigned char c : text) {
            if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
                // ASSERT cannot be used in a function that returns a value, so the failure is
                // recorded and the pixels so far are returned.
                ADD_FAILURE() << "FreeType cannot render " << c;
                return lit;
            }
            const FT_GlyphSlot slot = face->glyph;
            // Bitmap rows hold one bit per pixel, highest bit first, and are pitch bytes apart:
            // column 10 is bit 0x20 of byte 1. bitmap_top counts upwards from the baseline, so
            // with y = 100 and a top of 12, row 0 lands on y 88 and row 11 on 99.
            for (unsigned row = 0; row < slot->bitmap.rows; ++row)
                for (unsigned column = 0; column < slot->bitmap.width; ++column)
                    if (slot->bitmap.buffer[row * slot->bitmap.pitch + column / 8] & (0x80 >> (column % 8)))
                        lit.insert({pen + slot->bitmap_left + int(column), y - slot->bitmap_top + int(row)});
            // Rounds the 1/64-pixel advance to whole pixels: 691, about 10.8 pixels, gives (691 +
            // 32) >> 6 = 11.
            pen += int((slot->advance.x + 32) >> 6);
        }
        return lit;
    }

    int advance(char c) {
        FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_TARGET_MONO);
        // The same rounding as the pen step in litPixels, so expected raster positions and
        // expected pixels agree.
        return int((face->glyph->advance.x + 32) >> 6);
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

std::set<std::pair<int, int>> litPixels(const FontGLSurface::Image& image) {
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < FontGLSurface::height; ++y)
        for (int x = 0; x < FontGLSurface::width; ++x)
            if (image.lit(x, y)) lit.insert({x, y});
    return lit;
}

std::string describe(const std::set<std::pair<int, int>>& only) {
    std::string text;
    int shown = 0;
    for (const auto& [x, y] : only) {
        // Eight pixels are listed at most; a ninth ends the text with dots, while the caller
        // prints the full count.
        if (++shown > 8) return text + " ...";
        text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
    return text;
}

void expectSamePixels(const std::set<std::pair<int, int>>& drawn, const std::set<std::pair<int, int>>& wanted) {
    // The two differences are kept apart so that a failure tells stray pixels from lost ones.
    std::set<std::pair<int, int>> extra, missing;
    for (const auto& p : drawn)
        if (!wanted.count(p)) extra.insert(p);
    for (const auto& p : wanted)
        if (!drawn.count(p)) missing.insert(p);
    EXPECT_TRUE(extra.empty()) << extra.size() << " pixels drawn that FreeType leaves dark:" << describe(extra);
    EXPECT_TRUE(missing.empty()) << missing.size() << " pixels FreeType lights not drawn:" << describe(missing);
    // Two empty sets would match, so the reference must have lit something for the comparison to
    // count.
    EXPECT_FALSE(wanted.empty());
}

class GlyphLists : public testing::Test {
protected:
    void SetUp() override {
        // Comes before createFont, because a failure still set for CreateFontA would make the
        // set-up itself fail.
        seams::resetAll();
        ASSERT_TRUE(surface.ready()) << "no GLX context on the virtual display";
        font = createFont(-18);
        ASSERT_NE(font, nullptr);
        // The previous font is kept because TearDown has to select it again: a font still selected
        // cannot be deleted.
        stock = SelectObject(&dc, font);
        base = glGenLists(glyphCount);
        ASSERT_NE(base, 0u);
    }
    void TearDown() override {
        // A test may have released the context, and glDeleteLists needs a current one.
        surface.makeCurrent();
        if (base) glDeleteLists(base, glyphCount);
        SelectObject(&dc, stock);
        DeleteObject(font);
    }

    bool build() { return wglUseFontBitmapsA(&dc, firstGlyph, glyphCount, base); }

    // As the text overlay prints: list base so that a character code picks
    // its glyph, raster position at the baseline, one glCallLists.
    void draw(const std::string& text, int x, int y) {
        // glCallLists adds each byte to the list base: 'I' is 73, so it calls base - 32 + 73 =
        // base + 41. The unsigned arithmetic also works out when base is below 32.
        glListBase(base - firstGlyph);
        glRasterPos2i(x, y);
        glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    }

    // glGenLists made the lists empty; a failed build leaves them so.
    bool listsStillEmpty() {
        std::string all;
        for (int code = firstGlyph; code < firstGlyph + glyphCount; ++code) all += char(code);
        surface.clear();
        draw(all, 5, 50);
        // Both checks are needed: a space that was built lights no pixel but would still move the
        // raster position away from 5.
        return surface.rasterX() == 5.0f && litPixels(surface.read()).empty();
    }

    // The raster position is left where the text ended, so a test can check rasterX() afterwards.
    std::set<std::pair<int, int>> drawAndRead(const std::string& text, int x, int y) {
        surface.clear();
        draw(text, x, y);
        return litPixels(surface.read());
    }

    FontGLSurface surface;
    HDC__ dc;
    HFONT font = nullptr;
    HGDIOBJ stock = nullptr;
    GLuint base = 0;
};

struct TextCase {
    const char* text;
    int x;
    int y;
};

// GoogleTest prints the parameter through this when a case fails.
std::ostream& operator<<(std::ostream& out, const TextCase& text) {
    return out << '"' << text.text << "\" at (" << text.x << ", " << text.y << ")";
}

// Only the parameter interface is added, since GlyphLists already brings the testing::Test base.
class GlyphListText : public GlyphLists, public testing::WithParamInterface<TextCase> {};

TEST_P(GlyphListText, DrawsExactlyFreeTypesMonochromeGlyphs) {
    ASSERT_TRUE(build());
    const TextCase& text = GetParam();
    ReferenceFace reference(*font);
    // Matches the fixture font's height of -18, which means an em of 18 pixels.
    ASSERT_TRUE(reference.setEmPixels(18));
    expectSamePixels(drawAndRead(text.text, text.x, text.y), reference.litPixels(text.text, text.x, text.y));
}

INSTANTIATE_TEST_SUITE_P(Texts, GlyphListText,
                         testing::Values(TextCase{"I", 20, 100}, TextCase{"|", 3, 30}, TextCase{"Ig|W", 40, 60},
                                         TextCase{"FPS: 59.94", 0, 28}, TextCase{"a  b", 100, 200},
                                         TextCase{"@#$%&{}~_^`'", 10, 120}));

TEST_F(GlyphLists, GlyphsRiseAboveTheBaselineAndDescendersHangBelow) {
    ASSERT_TRUE(build());
    const int baseline = 100;
    // Both start outside the range a drawn glyph can give, so the checks below fail if nothing is
    // drawn.
    int lowest = -1, highest = FontGLSurface::height;
    for (const auto& [x, y] : drawAndRead("I", 20, baseline)) {
        EXPECT_GE(x, 20);
        EXPECT_LT(x, 31);
        lowest = std::max(lowest, y);
        highest = std::min(highest, y);
    }
    // With y down, the last row above the baseline at 100 is 99. A top row of 88 or less then
    // makes the letter at least 12 rows tall.
    EXPECT_EQ(lowest, baseline - 1) << "'I' stands on the baseline";
    EXPECT_LE(highest, baseline - 12) << "'I' is about a cap height tall";
    int deepest = -1;
    for (const auto& pixel : drawAndRead("g", 20, baseline)) deepest = std::max(deepest, pixel.second);
    EXPECT_GT(deepest, baseline + 2) << "the tail of 'g' hangs below the baseline";
}

TEST_F(GlyphLists, EveryCharacterAdvancesByTheMonospaceAdvance) {
    ASSERT_TRUE(build());
    ReferenceFace reference(*font);
    ASSERT_TRUE(reference.setEmPixels(18));
    const int advance = reference.advance('M');
    EXPECT_EQ(advance, 11);  // 0.6 em of Liberation Mono at 18 pixels
    for (int code = firstGlyph; code < firstGlyph + glyphCount; ++code) {
        // The window is not cleared between characters because only the raster position is
        // checked, and draw() sets that anew each time.
        draw(std::string(1, char(code)), 10, 50);
        EXPECT_EQ(surface.rasterX(), 10.0f + advance) << "character " << code;
    }
    std::string all;
    for (int code = firstGlyph; code < firstGlyph + glyphCount; ++code) all += char(code);
    draw(all.substr(0, 20), 0, 50);
    // Twenty advances of 11 must give exactly 220, so no fraction builds up along a line.
    EXPECT_EQ(surface.rasterX(), 20.0f * advance);
}

TEST_F(GlyphLists, SpaceDrawsNothingButAdvances) {
    ASSERT_TRUE(build());
    EXPECT_TRUE(drawAndRead("   ", 50, 50).empty());
    EXPECT_EQ(surface.rasterX(), 50.0f + 3 * 11);
}

TEST_F(GlyphLists, ACodeWithoutAGlyphGetsAnEmptyListThatAdvances) {
    // A list of its own keeps the fixture's lists out of this test; it is deleted at the end
    // because TearDown does not know it.
    const GLuint list = glGenLists(1);
    ASSERT_TRUE(wglUseFontBitmapsA(&dc, 0x81, 1, list));  // unassigned in the ANSI code page
    surface.clear();
    glRasterPos2i(50, 50);
    glCallList(list);
    EXPECT_TRUE(litPixels(surface.read()).empty());
    EXPECT_EQ(surface.rasterX(), 50.0f + 11);
    glDeleteLists(list, 1);
}

TEST_F(GlyphLists, TheCallersUnpackStateNeitherMattersNorChanges) {
    const std::pair<GLenum, GLint> odd[] = {{GL_UNPACK_SWAP_BYTES, GL_TRUE}, {GL_UNPACK_LSB_FIRST, GL_TRUE},
                                            {GL_UNPACK_ROW_LENGTH, 7},       {GL_UNPACK_SKIP_ROWS, 2},
                                            {GL_UNPACK_SKIP_PIXELS, 3},      {GL_UNPACK_ALIGNMENT, 8}};
    // Set before build(), since glBitmap reads its source by these parameters while a list is
    // compiled. Each value differs from the GL default.
    for (const auto& [name, value] : odd) glPixelStorei(name, value);
    ASSERT_TRUE(build());
    for (const auto& [name, value] : odd) {
        GLint now = -1;
        glGetIntegerv(name, &now);
        EXPECT_EQ(now, value) << "unpack parameter 0x" << std::hex << name;
    }
    // Back to the GL defaults: 4 for the alignment and 0 for the others.
    for (const auto& [name, value] : odd) glPixelStorei(name, name == GL_UNPACK_ALIGNMENT ? 4 : 0);
    ReferenceFace reference(*font);
    ASSERT_TRUE(reference.setEmPixels(18));
    expectSamePixels(drawAndRead("I|Wg", 30, 80), reference.litPixels("I|Wg", 30, 80));
}

TEST_F(GlyphLists, APositiveHeightIsTheCellHeight) {
    HFONT cellFont = createFont(24);
    ASSERT_NE(cellFont, nullptr);
    SelectObject(&dc, cellFont);
    ASSERT_TRUE(build());
    ReferenceFace reference(*cellFont);
    ASSERT_TRUE(reference.setCellHeight(24));
    expectSamePixels(drawAndRead("Ig|W", 40, 100), reference.litPixels("Ig|W", 40, 100));
    // Selecting the fixture's font again releases cellFont, which could not be deleted while the
    // device context held it.
    SelectObject(&dc, font);
    EXPECT_TRUE(DeleteObject(cellFont));
}

TEST_F(GlyphLists, FailsWithoutACurrentContextAndLeavesTheListsEmpty) {
    surface.release();
    EXPECT_FALSE(build());
    // The check draws and reads back, so it needs the context again.
    surface.makeCurrent();
    EXPECT_TRUE(listsStillEmpty());
}

TEST_F(GlyphLists, FailsWithoutASelectedFont) {
    // No font was ever selected into this device context.
    HDC__ fresh;
    EXPECT_FALSE(wglUseFontBitmapsA(&fresh, firstGlyph, glyphCount, base));
    EXPECT_FALSE(wglUseFontBitmapsA(nullptr, firstGlyph, glyphCount, base));
    EXPECT_TRUE(listsStillEmpty());
}

TEST_F(GlyphLists, FailsWhenFreeTypeCannotOpenTheFontAndLeavesTheListsEmpty) {
    const std::string file = font->fontFile;
    font->fontFile = "/nonexistent/font.ttf";  // the file went away after the match
    EXPECT_FALSE(build());
    // The path is put back so that the handle is whole again before the fixture deletes it.
    font->fontFile = file;
    EXPECT_TRUE(listsStillEmpty());
}

TEST_F(GlyphLists, FailsWhenThePlatformCallFails) {
    seams::failCall("wglUseFontBitmapsA");
    EXPECT_FALSE(build());
    seams::resetAll();
    EXPECT_TRUE(listsStillEmpty());
}

// A figure, not a limit: how long the program's 96 glyphs take at start-up.
TEST_F(GlyphLists, ReportsTheRasterisationTime) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    ASSERT_TRUE(build());
    // Waits for the GL work to finish, so the time covers more than handing over the commands.
    glFinish();
    const double once = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    constexpr int rounds = 50;
    const auto again = Clock::now();
    // Every round compiles the same 96 list names again, replacing their contents, so no lists
    // pile up.
    for (int i = 0; i < rounds; ++i) ASSERT_TRUE(build());
    glFinish();
    const double each = std::chrono::duration<double, std::milli>(Clock::now() - again).count() / rounds;
    std::printf("[ figure   ] wglUseFontBitmapsA, characters 32..127: %.2f ms in this process's first "
                "call here, %.2f ms per call over %d more\n",
                once, each, rounds);
}

}  // namespace
