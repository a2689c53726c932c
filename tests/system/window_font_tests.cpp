// The window's glyph lists and the GDI font they are made from.
// gtest comes before the X headers, whose None macro it cannot take.
#include <gtest/gtest.h>

#include "framework/gl_window.h"
#include "log/error_log.h"
#include "platform/fonts.h"
#include "tests/unit/scratch_directory.h"

namespace {

TEST(WindowFont, TheGlyphListsOutliveTheFontTheyAreMadeFrom) {
    ScratchDirectory scratch;
    errorLog.open("Error Log.txt");
    const std::size_t fontsBefore = fonts::liveCount();
    ASSERT_TRUE(window.create("Calorith", 320, 240, 32, 24, 8, windowedMode)) << fileText("Error Log.txt");
    EXPECT_EQ(fonts::liveCount(), fontsBefore) << "the font is left to the end of the process";
    EXPECT_EQ(SelectObject(window.hDC, fonts::stockFont()), fonts::stockFont());
    for (GLuint list = window.fontBase; list < window.fontBase + 96; ++list) EXPECT_TRUE(glIsList(list)) << list;
    window.destroy();
}

}  // namespace
