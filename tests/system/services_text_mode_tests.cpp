/*
 * Runs beginTextMode, print and endTextMode on a real GL context and judges them by state queries,
 * the raster position and the pixels drawn. In place of a font, the fixture compiles 256 display
 * lists with known advances, so the raster position after a print tells which bytes ran a list.
 * Opening the window sets window.textModeList to 0, so each test starts without a set-up list.
 * What text mode sets up has to be read before endTextMode, which puts the old state back.
 */
#include "tests/system/services_gl_context.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

const int glyphAdvance = 10;
// A byte that wrongly runs a trap adds 1000 to the raster x: in the ControlBytesSkipped text, four
// of them would give 4020 instead of 20.
const int trapAdvance = 1000;

// A snapshot of everything text mode must leave as it found it.
struct TextState {
    GLint matrixMode;
    std::array<GLfloat, 16> modelview;
    std::array<GLfloat, 16> projection;
    GLint modelviewDepth;
    GLint projectionDepth;
    GLint attribDepth;
    std::array<GLboolean, 5> enables;
    GLint blendSource;
    GLint blendDestination;
    GLint listBase;
    std::array<GLfloat, 4> colour;

    static TextState read() {
        TextState s{};
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
        // The order here fixes what each element of enables means; a further capability needs a
        // larger array, loop bound and expected value.
        const GLenum caps[] = {GL_DEPTH_TEST, GL_TEXTURE_2D, GL_LIGHTING, GL_BLEND, GL_CULL_FACE};
        for (int i = 0; i < 5; ++i) s.enables[i] = glIsEnabled(caps[i]);
        glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
        glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
        glGetIntegerv(GL_LIST_BASE, &s.listBase);
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        return s;
    }

    bool operator==(const TextState& o) const {
        return matrixMode == o.matrixMode && modelview == o.modelview && projection == o.projection &&
               modelviewDepth == o.modelviewDepth && projectionDepth == o.projectionDepth &&
               attribDepth == o.attribDepth && enables == o.enables && blendSource == o.blendSource &&
               blendDestination == o.blendDestination && listBase == o.listBase && colour == o.colour;
    }
};

// Column by column, as GL stores it: x from 0 to width goes to -1..1 and y from 0 to height goes
// to 1..-1, so the origin is the top-left corner. For a height of 240, y = 240 gives 240 * -2 /
// 240 + 1 = -1.
std::array<GLfloat, 16> ortho(float width, float height) {
    return {2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
}

class TextMode : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.open(320, 240));
        buildGlyphs();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Lists for every byte value: glyphs of 8x8 solid pixels advancing 10
    // for 32..127, and around them traps that leap 1000 pixels, so a byte
    // that selects a list outside the glyphs shows in the raster position.
    void buildGlyphs() {
        const GLuint block = glGenLists(256);
        ASSERT_NE(block, 0u);
        // An 8x8 bitmap has eight rows of one byte, each padded to GL's default unpack alignment
        // of 4, hence 32 bytes.
        const std::array<GLubyte, 32> solid = [] {
            std::array<GLubyte, 32> rows{};
            rows.fill(0xFF);
            return rows;
        }();
        const std::array<GLubyte, 4> blank{};
        for (GLuint code = 0; code < 256; ++code) {
            // GL_COMPILE records without running, so nothing moves yet. The bitmap bytes are
            // copied into the list, so the local arrays may go afterwards.
            glNewList(block + code, GL_COMPILE);
            if (code >= 32 && code <= 127) {
                glBitmap(8, 8, 0, 0, glyphAdvance, 0, solid.data());
            } else {
                glBitmap(1, 1, 0, 0, trapAdvance, 0, blank.data());
            }
            glEndList();
        }
        // fontBase is the list of character 32, so with a list base of fontBase - 32 a byte
        // selects its own list: 'A' is 65 and runs block + 65.
        window.fontBase = block + 32;
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    static std::array<GLfloat, 4> rasterPosition() {
        // GL reports this in window coordinates with y upwards, so a print at y = 40 in the 240
        // pixel high window reads as 200.
        std::array<GLfloat, 4> position{};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position.data());
        return position;
    }

    int litPixels() const {
        const std::vector<unsigned char> pixels = gl.readBack();
        int lit = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] || pixels[i + 1] || pixels[i + 2];
        return lit;
    }

    RawGLWindow gl;
};

TEST_F(TextMode, PrintsFromTheTopLeftInTheCurrentColour) {
    glEnable(GL_LIGHTING);  // text mode must not light the raster colour
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    window.print(0, 28, "A");
    window.endTextMode();

    const std::vector<unsigned char> pixels = gl.readBack();
    int yellow = 0;
    // Both start outside the window's rows, so their checks fail when nothing is drawn.
    int lowest = 240;
    int highest = -1;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const unsigned char* p = &pixels[(std::size_t(y) * 320 + x) * 4];
            if (!p[0] && !p[1] && !p[2]) continue;
            ASSERT_EQ(p[0], 255) << x << "," << y;
            ASSERT_EQ(p[1], 255) << x << "," << y;
            ASSERT_EQ(p[2], 0) << x << "," << y;
            ASSERT_LT(x, 8);
            ++yellow;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_EQ(yellow, 64);
    // The baseline lies 28 pixels below the top edge; the glyph rises above it.
    EXPECT_EQ(lowest, 240 - 28);
    EXPECT_EQ(highest, 240 - 28 + 7);
}

TEST_F(TextMode, SetsUpAPixelProjectionAndBitmapState) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_MODELVIEW);
    // Moves the matrix away from identity, so that finding identity inside shows it was reset.
    glTranslatef(3, 4, 5);
    window.beginTextMode();
    const TextState inside = TextState::read();
    window.endTextMode();

    EXPECT_EQ(inside.matrixMode, GL_PROJECTION);
    EXPECT_EQ(inside.projection, ortho(320, 240));
    EXPECT_EQ(inside.modelview, (std::array<GLfloat, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // The matrix stacks start at depth 1 and the attribute stack at 0, so these depths mean one
    // push on each.
    EXPECT_EQ(inside.modelviewDepth, 2);
    EXPECT_EQ(inside.projectionDepth, 2);
    EXPECT_EQ(inside.attribDepth, 1);
    EXPECT_EQ(inside.enables, (std::array<GLboolean, 5>{GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE}));
    EXPECT_EQ(inside.blendSource, GL_ONE);
    EXPECT_EQ(inside.blendDestination, GL_ONE);
    EXPECT_EQ(inside.listBase, GLint(window.fontBase - 32));
}

TEST_F(TextMode, LeavesEveryStateAsItFoundIt) {
    // The matrices, blend factors, list base and colour differ from GL's defaults, so falling back
    // to defaults would not pass as restoring.
    const GLfloat modelview[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    const GLfloat projection[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -1, 0, 0.1f, 0.2f, 0, 1};
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(7);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    const TextState before = TextState::read();

    // The first entry builds the set-up list, the second only replays it.
    for (int entry = 0; entry < 2; ++entry) {
        window.beginTextMode();
        window.print(10, 30, "FPS: %.2f", 59.94);
        window.endTextMode();
        EXPECT_TRUE(TextState::read() == before) << "after entry " << entry;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextMode, KeepsTheProjectionOfTheFirstCall) {
    window.beginTextMode();
    window.endTextMode();
    const GLuint list = window.textModeList;
    EXPECT_NE(list, 0u);
    EXPECT_TRUE(glIsList(list));

    // The list holds the matrix computed when it was compiled, so a new window size has no effect
    // while textModeList stays set; ortho(160, 120) would start with 0.0125 rather than 0.00625.
    window.width = 160;
    window.height = 120;
    window.beginTextMode();
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    window.endTextMode();
    EXPECT_EQ(window.textModeList, list);
    std::array<GLfloat, 16> seen;
    std::copy(projection, projection + 16, seen.begin());
    EXPECT_EQ(seen, ortho(320, 240));
}

TEST_F(TextMode, NullFormatDrawsNothingAndMovesNothing) {
    glColor4f(1, 1, 1, 1);
    window.beginTextMode();
    glRasterPos2i(50, 60);
    const std::array<GLfloat, 4> before = rasterPosition();
    window.print(10, 10, nullptr);
    EXPECT_EQ(rasterPosition(), before);
    window.endTextMode();
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(TextMode, EmptyTextOnlySetsTheRasterPosition) {
    glColor4f(1, 1, 1, 1);
    window.beginTextMode();
    window.print(30, 40, "");
    const std::array<GLfloat, 4> position = rasterPosition();
    window.endTextMode();
    EXPECT_EQ(position[0], 30.0f);
    EXPECT_EQ(position[1], 200.0f);
    EXPECT_EQ(litPixels(), 0);
}

struct AdvanceCase {
    const char* name;
    std::string text;
    float expectedAdvance;
};

void PrintTo(const AdvanceCase& c, std::ostream* out) { *out << c.name; }

// Only bytes 32 to 127 run a glyph; every other byte would leap into a trap.
const AdvanceCase advanceCases[] = {
    {"PrintableText", "FPS: 60.00", 10 * glyphAdvance},
    {"RangeEndsKept", " ~\x7f", 3 * glyphAdvance},
    {"ControlBytesSkipped", std::string("A\x01\x1f\tB\n", 6), 2 * glyphAdvance},
    {"HighBytesSkipped", "\x80Z\xff\xc8", 1 * glyphAdvance},
    {"CutAt255Characters", std::string(300, 'x'), 255 * glyphAdvance},
};

// TextMode already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class TextAdvance : public TextMode, public testing::WithParamInterface<AdvanceCase> {};

TEST_P(TextAdvance, RunsOneGlyphPerPrintableCharacter) {
    window.beginTextMode();
    // Passing the text through %s keeps it from being read as a format. The 300 character case is
    // cut to 255 * 10 = 2550; the raster position can pass the window's 320 pixels because
    // glBitmap's advance is not clipped.
    window.print(0, 28, "%s", GetParam().text.c_str());
    const std::array<GLfloat, 4> position = rasterPosition();
    window.endTextMode();
    EXPECT_EQ(position[0], GetParam().expectedAdvance);
    EXPECT_EQ(position[1], 240.0f - 28);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, TextAdvance, testing::ValuesIn(advanceCases),
                         [](const testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

}  // namespace
