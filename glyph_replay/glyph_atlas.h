// The glyphs of one library in one alpha texture, drawn as a batch of
// textured quads: what glBitmap would draw for each, pixel for pixel, in a
// fraction of the driver's time. Fragments take the raster colour and depth
// and skip the glyph's clear bits, as a bitmap's do; the raster position
// moves on as far as the bitmaps would have moved it.
#pragma once

#include "emulation/list_names.h"
#include "glyph_replay/glyph_replay.h"

#include <unordered_map>

namespace glyphReplay {

using Glyphs = std::unordered_map<GLuint, Glyph>;

// Whether a bitmap's fragments would get the raster colour and depth and
// nothing more: no texturing, fog, colour sum or program of the caller's,
// filled polygons, rendering (not feedback or selection) from a valid
// raster position.
bool plainBitmapState();

class GlyphAtlas {
public:
    // The glyphs have changed: the next draw builds the texture again.
    void invalidate() { built = false; }

    // Draws the lists (every one a glyph of `glyphs`) under a plain bitmap
    // state and returns true, or returns false having drawn nothing (the
    // driver has no shaders, or the glyphs do not fit one texture).
    bool draw(const Glyphs& glyphs, const emulation::ListNames& names);

private:
    struct Frame {
        GLint viewport[4];
        GLfloat raster[4];
        GLfloat colour[4];
    };

    bool ready(const Glyphs& glyphs);
    bool build(const Glyphs& glyphs);
    bool buildProgram();
    void upload(const Glyphs& glyphs);
    void drawQuads(const Glyphs& glyphs, const emulation::ListNames& names, const Frame& frame);

    bool built = false;
    bool unusable = false;
    GLuint texture = 0;
    GLuint program = 0;
    GLint colourLocation = -1;
    GLint depthLocation = -1;
    int width = 0;
    int height = 0;
    std::unordered_map<GLuint, int> columns;  // list name -> first texel column
};

}  // namespace glyphReplay
