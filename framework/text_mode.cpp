#include "framework/gl_window.h"

#include <cstdarg>
#include <cstdio>

namespace {

const unsigned char firstGlyph = 32;
const unsigned char lastGlyph = 127;
const int textSize = 256;

// Drops the characters that have no glyph list, so that none of them can
// select a list outside the glyphs. Returns the remaining length.
int keepGlyphCharacters(char* text) {
    int kept = 0;
    for (const char* next = text; *next; ++next) {
        const unsigned char code = static_cast<unsigned char>(*next);
        if (code >= firstGlyph && code <= lastGlyph) text[kept++] = *next;
    }
    text[kept] = '\0';
    return kept;
}

}  // namespace

void GLWindow::beginTextMode() {
    if (textModeList == 0) buildTextModeList();
    glCallList(textModeList);
}

// Recorded once, replayed on every entry: the list keeps the window size of
// the first call.
void GLWindow::buildTextModeList() {
    textModeList = glGenLists(1);
    glNewList(textModeList, GL_COMPILE);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glListBase(fontBase - firstGlyph);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_ONE, GL_ONE);
    glEndList();
}

void GLWindow::print(int x, int y, const char* format, ...) {
    if (!format) return;
    char text[textSize];
    va_list arguments;
    va_start(arguments, format);
    if (std::vsnprintf(text, sizeof text, format, arguments) < 0) text[0] = '\0';
    va_end(arguments);
    const int length = keepGlyphCharacters(text);
    glRasterPos2i(x, y);
    glCallLists(length, GL_UNSIGNED_BYTE, text);
}

void GLWindow::endTextMode() {
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
