// The lists wglUseFontBitmapsA makes hold one glBitmap each. Mesa runs a
// glBitmap from a display list many times slower than the same call made
// directly, and allocates while it does, so a glCallLists of such lists
// draws the glyphs itself: as one batch of textured quads from the
// library's glyph atlas (glyph_atlas.h), or where the atlas cannot, with
// direct glBitmap calls. Beside every list it made, the layer keeps the
// glyph for as long as the list stays as it was, in one library per share
// group of its contexts.
#pragma once

#include "glyph_replay/gl_names.h"

#include <vector>

namespace glyphReplay {

// One character as glBitmap takes it: rows bottom-up, most significant bit
// first, each row (width + 7) / 8 bytes with no padding.
struct Glyph {
    int width = 0;
    int height = 0;
    int xorig = 0;
    int yorig = 0;
    int advance = 0;
    std::vector<GLubyte> bits;
};

// wglUseFontBitmapsA compiled the glyphs into lists firstList onwards in the
// current context.
void made(GLuint firstList, std::vector<Glyph> glyphs);
// glNewList or glDeleteLists: these lists are no longer the glyphs.
void listsChanged(GLuint first, GLsizei range);
// glBegin and glEnd: between them the driver must see the call itself.
void primitiveBegun();
void primitiveEnded();

// Context lifecycle, from the layer's WGL.
void contextsShareLists(HGLRC existing, HGLRC joining);
void contextDestroyed(HGLRC context);

// Draws the lists of a glCallLists call and returns true when every one of
// them is a glyph list of the current context's library and the call would
// only execute them; false leaves the call to the driver.
bool callLists(GLsizei n, GLenum type, const GLvoid* lists);

}  // namespace glyphReplay
