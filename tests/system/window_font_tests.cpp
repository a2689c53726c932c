// The window's glyph lists and the GDI font they are made from.
#include "tests/support/gtest_xlib.h"

#include "framework/gl_window.h"
#include "log/error_log.h"
#include "platform/linux/fonts/fonts.h"
#include "tests/unit/scratch_directory.h"

namespace {

// The font is kept by no field; it stays selected in the window's device
// context, and the glyph lists are made from it.
TEST(WindowFont, TheGlyphListsAreMadeFromTheFontLeftSelected) {
    ScratchDirectory scratch;
    errorLog.open("Error Log.txt");
    const std::size_t fontsBefore = fonts::liveCount();
    ASSERT_TRUE(window.create("Calorith", 320, 240, 32, 24, 8, windowedMode))
        << testing_support::readFile("Error Log.txt");
    EXPECT_EQ(fonts::liveCount(), fontsBefore + 1);
    const HGDIOBJ selected = SelectObject(window.hDC, fonts::stockFont());
    EXPECT_TRUE(fonts::isLive(selected));
    EXPECT_NE(selected, fonts::stockFont());
    SelectObject(window.hDC, selected);
    for (GLuint list = window.fontBase; list < window.fontBase + 96; ++list) EXPECT_TRUE(glIsList(list)) << list;
    window.destroy();
}

}  // namespace
