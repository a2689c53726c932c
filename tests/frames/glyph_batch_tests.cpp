// The glyph lists called together under states that change what a bitmap
// draws: the pixels and the raster position afterwards are those of calling
// the lists one by one, where the driver runs each glyph's glBitmap itself.
#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "tests/frames/fire_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

using namespace fire_testing;

namespace {

const GLenum currentTextureCoordinates = 0x0B03;

struct TextState {
    const char* name;
    float rasterX;
    void (*set)();
};

std::ostream& operator<<(std::ostream& out, const TextState& state) { return out << state.name; }

void plain() {}

void halfAlphaBlended() {
    glColor4f(1, 0.5f, 0, 0.5f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void textured() {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fireTexture);
    glTexCoord2f(0.5f, 0.5f);
}

void fireTextureBound() {
    glBindTexture(GL_TEXTURE_2D, fireTexture);
    glTexCoord2f(0.25f, 0.75f);
}

void fogged() {
    const GLfloat red[4] = {1, 0, 0, 1};
    glFogfv(GL_FOG_COLOR, red);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 2);
    glEnable(GL_FOG);
}

void facesCulled() {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
}

void depthTested() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

const TextState states[] = {
    {"plain", 0, plain},
    {"just short of a whole pixel", 2.99995f, plain},
    {"half way into a pixel", 7.5f, plain},
    {"blended at half alpha", 1, halfAlphaBlended},
    {"textured", 0, textured},
    {"a texture bound but not enabled", 0, fireTextureBound},
    {"fogged", 0, fogged},
    {"faces culled", 0, facesCulled},
    {"depth tested", 0, depthTested},
};

struct Drawn {
    std::vector<std::uint8_t> pixels;
    GLfloat raster[4] = {};
    // What the call must leave as it found it: face culling, unit 0's
    // texture, the current texture coordinates.
    std::vector<GLfloat> state;
};

std::vector<GLfloat> stateAfter() {
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    GLfloat coordinates[4] = {};
    glGetFloatv(currentTextureCoordinates, coordinates);
    return {GLfloat(glIsEnabled(GL_CULL_FACE)),
            GLfloat(texture),
            coordinates[0],
            coordinates[1],
            coordinates[2],
            coordinates[3]};
}

Drawn drawn(const TextState& state, const char* text, bool together) {
    window.makeCurrent();
    glClearColor(0, 0.25f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    state.set();
    glRasterPos2f(state.rasterX, 28);
    if (together) {
        glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    } else {
        for (const char* c = text; *c; ++c) glCallList(window.fontBase - 32 + GLuint(*c));
    }
    Drawn result;
    glGetFloatv(GL_CURRENT_RASTER_POSITION, result.raster);
    result.state = stateAfter();
    glPopAttrib();
    window.endTextMode();
    glColor4f(1, 1, 1, 1);
    result.pixels = readWindow();
    return result;
}

class GlyphBatch : public testing::TestWithParam<TextState> {};

TEST_P(GlyphBatch, DrawsAndMovesAsTheBitmapsOneByOne) {
    ASSERT_TRUE(startProgram()) << logText();
    const char* const text = "FPS: 1234.56 gj|";
    const Drawn oneByOne = drawn(GetParam(), text, false);
    const Drawn together = drawn(GetParam(), text, true);
    EXPECT_TRUE(together.pixels == oneByOne.pixels);
    EXPECT_TRUE(together.pixels != drawn(GetParam(), "", true).pixels) << "the text shows";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(together.raster[i], oneByOne.raster[i]) << "raster position " << i;
    EXPECT_EQ(together.state, oneByOne.state);
}

INSTANTIATE_TEST_SUITE_P(States, GlyphBatch, testing::ValuesIn(states));

}  // namespace

namespace {

// A glyph list compiled again is the caller's own list from then on: text
// with it is the driver's to draw, and the other glyphs still draw as they
// did.
TEST(GlyphBatchLists, AGlyphListCompiledAgainDrawsWhatItNowHolds) {
    ASSERT_TRUE(startProgram()) << logText();
    window.makeCurrent();
    static const GLubyte block[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    glNewList(window.fontBase - 32 + GLuint('~'), GL_COMPILE);
    glBitmap(8, 8, 0, 0, 9, 0, block);
    glEndList();
    for (const char* text : {"FPS ~ 12", "FPS 12"}) {
        const Drawn together = drawn(states[0], text, true);
        const Drawn oneByOne = drawn(states[0], text, false);
        EXPECT_TRUE(together.pixels == oneByOne.pixels) << text;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(together.raster[i], oneByOne.raster[i]) << text;
    }
}

}  // namespace
