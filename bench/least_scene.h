// What the least programs draw, on Linux (least_frame) and on Windows
// (least_wgl): the fire's field as one window-sized quad of a 64 x 32
// alpha texture through a trivial palette shader, and the least text draw,
// 12 glyph quads from an alpha texture through a shader that discards the
// clear texels, as "FPS: 1234.56" needs. OpenGL 1.1 calls only: the includer
// includes its platform's <GL/gl.h> first, and compiles the two shaders.
#pragma once

#include <cstdlib>
#include <vector>

namespace leastScene {

const int width = 320;
const int height = 240;
const int fieldWidth = 64;
const int fieldHeight = 32;
const int glyphCount = 12;
const int glyphWidth = 8;
const int glyphHeight = 13;

const char* const paletteSource = "uniform sampler2D field;\n"
                                  "void main() {\n"
                                  "    float heat = texture2D(field, gl_TexCoord[0].st).a;\n"
                                  "    gl_FragColor = vec4(heat, heat * heat, 0.0, 1.0);\n"
                                  "}\n";

const char* const glyphSource = "uniform sampler2D glyphs;\n"
                                "void main() {\n"
                                "    if (texture2D(glyphs, gl_TexCoord[0].st).a < 0.5) discard;\n"
                                "    gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0);\n"
                                "}\n";

// A texture of random alpha texels, left bound.
inline GLuint alphaTexture(int texelsWide, int texelsHigh, GLint filter) {
    std::vector<unsigned char> texels(std::size_t(texelsWide) * texelsHigh);
    for (unsigned char& texel : texels) texel = static_cast<unsigned char>(std::rand() % 256);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, texelsWide, texelsHigh, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

inline GLuint fieldTexture() { return alphaTexture(fieldWidth, fieldHeight, GL_LINEAR); }
inline GLuint glyphAtlas() { return alphaTexture(glyphCount * glyphWidth, glyphHeight, GL_NEAREST); }

// With the palette program in use and the field bound.
inline void drawField() {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 0), glVertex3f(-1, -1, 0);
    glTexCoord2f(0, 1), glVertex3f(-1, 1, 0);
    glTexCoord2f(1, 0), glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1), glVertex3f(1, 1, 0);
    glEnd();
}

// With the glyph program in use and the atlas bound: one batch of quads
// along the top-left corner, where the program's text is.
inline void drawGlyphs() {
    const float pixelWide = 2.0f / width, pixelHigh = 2.0f / height;
    glBegin(GL_QUADS);
    for (int i = 0; i < glyphCount; ++i) {
        const float left = -1 + i * glyphWidth * pixelWide, right = left + glyphWidth * pixelWide;
        const float top = 1 - 15 * pixelHigh, bottom = top - glyphHeight * pixelHigh;
        const float s0 = float(i) / glyphCount, s1 = float(i + 1) / glyphCount;
        glTexCoord2f(s0, 0), glVertex3f(left, bottom, 0);
        glTexCoord2f(s1, 0), glVertex3f(right, bottom, 0);
        glTexCoord2f(s1, 1), glVertex3f(right, top, 0);
        glTexCoord2f(s0, 1), glVertex3f(left, top, 0);
    }
    glEnd();
}

}  // namespace leastScene
