// CreateFontA's match and the lifetime rules of SelectObject and DeleteObject.
#include "tests/support/gtest_xlib.h"

#include "platform/linux/handles.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/win32_api/wgl.h"

#include <string>

namespace {

// Checks which font file a requested face, weight and slant resolve to, and then how selecting and
// deleting fonts affect each other across two device contexts. FontMatch reads the answer from the
// fields of the returned handle. FontObjects gives each test two new fonts and two device contexts
// with nothing selected. A test that selects keeps the first font returned in stock, which
// TearDown selects again before deleting; a test that deletes a font sets its member to null so
// that the dead handle is not used again.
HFONT createFont(const char* face, int height, int weight, BOOL italic = FALSE) {
    return CreateFontA(height, 0, 0, 0, weight, italic, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, face);
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string comes
// back.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

struct MatchCase {
    const char* face;
    int weight;
    BOOL italic;
    const char* file;
};

class FontMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(FontMatch, WindowsFacesResolveToTheirMetricTwins) {
    const MatchCase& wanted = GetParam();
    HFONT font = createFont(wanted.face, -18, wanted.weight, wanted.italic);
    ASSERT_NE(font, nullptr);
    // Only the file name is compared, as the directory depends on where the system keeps its
    // fonts.
    EXPECT_EQ(fileName(font->fontFile), wanted.file);
    // The height keeps its sign, which tells an em size from a cell height.
    EXPECT_EQ(font->height, -18);
    EXPECT_EQ(font->weight, wanted.weight);
    EXPECT_TRUE(DeleteObject(font));
}

INSTANTIATE_TEST_SUITE_P(Faces, FontMatch,
                         testing::Values(MatchCase{"Courier New", FW_BOLD, FALSE, "LiberationMono-Bold.ttf"},
                                         MatchCase{"Courier New", FW_NORMAL, FALSE, "LiberationMono-Regular.ttf"},
                                         MatchCase{"Courier New", FW_BOLD, TRUE, "LiberationMono-BoldItalic.ttf"},
                                         MatchCase{"Arial", FW_NORMAL, TRUE, "LiberationSans-Italic.ttf"},
                                         MatchCase{"Times New Roman", FW_BOLD, FALSE, "LiberationSerif-Bold.ttf"}));

TEST(CreateFontA, FailsWhenThePlatformCallFails) {
    seams::resetAll();
    seams::failCall("CreateFontA");
    EXPECT_EQ(createFont("Courier New", -18, FW_BOLD), nullptr);
    seams::resetAll();
}

class FontObjects : public testing::Test {
protected:
    void SetUp() override {
        first = createFont("Courier New", -18, FW_BOLD);
        second = createFont("Courier New", -12, FW_NORMAL);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }
    void TearDown() override {
        // Whatever the test left selected goes back to the stock font first.
        for (HDC dc : {&dcA, &dcB})
            if (dc->selectedFont && !dc->selectedFont->stock) SelectObject(dc, stock);
        // Works only after the loop above, since a selected font is refused. A member already set
        // to null just makes the call return false.
        DeleteObject(first);
        DeleteObject(second);
    }

    HDC__ dcA;
    HDC__ dcB;
    HFONT first = nullptr;
    HFONT second = nullptr;
    // Stays null until a test stores the result of its first SelectObject.
    HGDIOBJ stock = nullptr;
};

TEST_F(FontObjects, SelectReturnsThePreviousFontAndAStockOneAtFirst) {
    stock = SelectObject(&dcA, first);
    // Nothing was selected into dcA before, yet the first call must return a real font to put back
    // later.
    ASSERT_NE(stock, nullptr);
    EXPECT_NE(stock, first);
    EXPECT_EQ(dcA.selectedFont, first);
    EXPECT_EQ(SelectObject(&dcA, second), first);
    EXPECT_EQ(SelectObject(&dcA, second), second);
    EXPECT_EQ(SelectObject(&dcA, stock), second);
    EXPECT_EQ(dcA.selectedFont, stock);
}

TEST_F(FontObjects, ASelectedFontCannotBeDeletedUntilNoDeviceContextHoldsIt) {
    stock = SelectObject(&dcA, first);
    SelectObject(&dcB, first);
    EXPECT_FALSE(DeleteObject(first));
    SelectObject(&dcA, second);
    // dcA has let go, but dcB still holds the font, and one holder is enough to refuse.
    EXPECT_FALSE(DeleteObject(first));
    SelectObject(&dcB, stock);
    EXPECT_TRUE(DeleteObject(first));
    first = nullptr;
    // The second font is still selected in dcA; TearDown releases it and deletes it then.
    EXPECT_FALSE(DeleteObject(second));
}

TEST_F(FontObjects, ADeletedFontIsNoLongerAHandle) {
    stock = SelectObject(&dcA, first);
    SelectObject(&dcA, stock);
    ASSERT_TRUE(DeleteObject(first));
    // The old pointer is only passed as a handle here; both calls must refuse it and leave the
    // selection as it was.
    EXPECT_EQ(SelectObject(&dcA, first), nullptr);
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_EQ(dcA.selectedFont, stock);
    first = nullptr;
}

TEST_F(FontObjects, NullArgumentsAndTheStockFont) {
    EXPECT_EQ(SelectObject(nullptr, first), nullptr);
    EXPECT_EQ(SelectObject(&dcA, nullptr), nullptr);
    // The refused call must not put a stock font in place either.
    EXPECT_EQ(dcA.selectedFont, nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    stock = SelectObject(&dcA, first);
    EXPECT_TRUE(DeleteObject(stock));  // harmless, as for every stock object
    // Getting stock back as a valid selection shows that deleting it had no effect.
    EXPECT_EQ(SelectObject(&dcA, stock), first);
}

TEST_F(FontObjects, SelectAndDeleteFailWhenThePlatformCallsFail) {
    seams::resetAll();
    seams::failCall("SelectObject");
    seams::failCall("DeleteObject");
    EXPECT_EQ(SelectObject(&dcA, first), nullptr);
    EXPECT_EQ(dcA.selectedFont, nullptr);
    EXPECT_FALSE(DeleteObject(second));
    // Must come before TearDown, whose DeleteObject calls would otherwise fail and leave both
    // fonts alive.
    seams::resetAll();
}

}  // namespace
