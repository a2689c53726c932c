// The frame-rate line as the frame draws it: the window's own glyph lists,
// called together with glCallLists, give exactly the pixels that calling
// them one by one gives.
#include "framework/gl_window.h"
#include "tests/frames/fire_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fire_testing;

namespace {

// Puts the same clear, colour and text mode around either way of drawing, so two pictures can
// differ only by what draw does.
std::vector<std::uint8_t> drawnText(void (*draw)(const char* text), const char* text) {
    window.makeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    draw(text);
    window.endTextMode();
    glColor4f(1, 1, 1, 1);
    return readWindow();
}

void printAtFrameRatePlace(const char* text) { window.print(0, 28, "%s", text); }

void callGlyphsOneByOne(const char* text) {
    glRasterPos2i(0, 28);
    // The lists begin at the space, character 32: 'F' is 70 and uses list fontBase + 38.
    for (const char* c = text; *c; ++c) glCallList(window.fontBase + GLuint(*c - 32));
}

TEST(TextOverlay, CalledTogetherTheGlyphsDrawWhatTheyDrawOneByOne) {
    ASSERT_TRUE(startProgram()) << logText();
    for (const char* text : {"FPS: 1234.56", "Il|_ ~^", "FPS: 0.00 FPS: 0.00"}) {
        const std::vector<std::uint8_t> together = drawnText(printAtFrameRatePlace, text);
        const std::vector<std::uint8_t> oneByOne = drawnText(callGlyphsOneByOne, text);
        EXPECT_TRUE(together == oneByOne) << text;
        int yellow = 0;
        for (std::size_t i = 0; i < together.size(); i += 4) {
            if (together[i] == 255 && together[i + 1] == 255 && together[i + 2] == 0) ++yellow;
        }
        // Two empty pictures would be equal too, so the text must also show: the 12 characters of
        // the first string need more than 120 yellow pixels.
        EXPECT_GT(yellow, int(std::strlen(text)) * 10) << text;
    }
}

// Kept outside the test because drawnText takes a plain function pointer, which cannot carry the
// list's number.
GLuint recordedText = 0;

void drawNothing(const char*) {}
void callRecordedText(const char*) { glCallList(recordedText); }

TEST(TextOverlay, GlyphsCalledWhileAListIsCompiledAreRecordedNotDrawn) {
    ASSERT_TRUE(startProgram()) << logText();
    const std::vector<std::uint8_t> direct = drawnText(printAtFrameRatePlace, "FPS: 42");
    const std::vector<std::uint8_t> blank = drawnText(drawNothing, "");
    recordedText = glGenLists(1);
    window.makeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    // Opened after text mode is set up, so only the print is recorded. GL_COMPILE stores the
    // commands without running them.
    glNewList(recordedText, GL_COMPILE);
    window.print(0, 28, "%s", "FPS: 42");
    glEndList();
    window.endTextMode();
    glColor4f(1, 1, 1, 1);
    EXPECT_TRUE(readWindow() == blank) << "nothing is drawn while the list is compiled";
    // The list is called without setting a raster position, so the recorded print has to bring its
    // own for the pictures to match.
    EXPECT_TRUE(drawnText(callRecordedText, "") == direct) << "the list draws the text when called";
    glDeleteLists(recordedText, 1);
}

}  // namespace
