/*
 * Draws a run of bitmap glyphs as textured quads and then moves the raster position as the bitmaps
 * would have. On first use draw has ready build the atlas: build gives each glyph a column,
 * buildProgram links the shaders and upload fills an alpha texture. Two scoped objects put aside
 * the polygon and texture state that would alter the quads while drawQuads emits them. The shaders
 * stand in for only part of the fixed pipeline, so plainBitmapState tells whether the current
 * state is one they can reproduce; draw does not ask it itself.
 */
#include "platform/linux/libgl/glyph_atlas.h"

#include "emulation/shading_api.h"
#include "emulation/tokens.h"
#include "platform/linux/libgl/later_names.h"
#include "platform/linux/libgl/tight_unpacking.h"
#include "platform/linux/libgl/realgl.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace glyphReplay {

namespace {

// The texture targets a unit may enable: 1D, 2D, 3D, cube map, rectangle.
constexpr GLenum TEXTURE_TARGETS[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, emulation::TEXTURE_3D, emulation::TEXTURE_CUBE_MAP,
                                      emulation::TEXTURE_RECTANGLE};

// Mesa places a bitmap at floor(raster + 0.0001 - origin).
constexpr GLfloat BITMAP_EPSILON = 0.0001f;

// The position passes through without the matrices, because drawQuads already gives it in
// normalised device coordinates.
const char* const vertexSource =
    "void main() {\n"
    "    gl_Position = gl_Vertex;\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "}\n";

// Texels are 0 or 1 in alpha, so 0.5 parts clear bits from set ones, and a discarded fragment
// leaves its pixel alone as a zero bit in a bitmap does. The depth comes from the uniform's x, so
// the quads need no z of their own.
const char* const fragmentSource =
    "uniform sampler2D glyphs;\n"
    "uniform vec4 colour;\n"
    "uniform vec4 depth;\n"
    "void main() {\n"
    "    if (texture2D(glyphs, gl_TexCoord[0].st).a < 0.5) discard;\n"
    "    gl_FragColor = colour;\n"
    "    gl_FragDepth = depth.x;\n"
    "}\n";

// The zero start is the answer when the query writes nothing, as after realgl::forgetDriver.
GLint integer(GLenum pname) {
    GLint value = 0;
    realgl::glGetIntegerv(pname, &value);
    return value;
}

// Returns 0 when the source does not compile, with the shader already deleted, so the caller has
// only non-zero names to release.
GLuint compiled(GLenum type, const char* source) {
    const emulation::ShadingApi& gl = emulation::shadingApi();
    const GLuint shader = gl.createShader(type);
    gl.shaderSource(shader, 1, &source, nullptr);
    gl.compileShader(shader);
    GLint ok = 0;
    gl.getShaderiv(shader, emulation::COMPILE_STATUS, &ok);
    if (ok) return shader;
    gl.deleteShader(shader);
    return 0;
}

// glIsEnabled answers for the active unit only, so each unit is made active in turn until one has
// a target on. The caller's active unit is put back on either outcome.
bool textureEnabledOnAnyUnit() {
    const emulation::ShadingApi& gl = emulation::shadingApi();
    const GLint active = integer(emulation::ACTIVE_TEXTURE);
    const GLint units = integer(emulation::MAX_TEXTURE_UNITS);
    bool enabled = false;
    for (GLint unit = 0; unit < units && !enabled; ++unit) {
        gl.activeTexture(emulation::TEXTURE0 + GLenum(unit));
        for (GLenum target : TEXTURE_TARGETS) enabled = enabled || realgl::glIsEnabled(target);
    }
    gl.activeTexture(GLenum(active));
    return enabled;
}

}  // namespace

// True when a bitmap's fragments would carry just the raster colour: fog, colour sum, texturing or
// a program would change them, and the replay's shader does none of that. Selection and feedback
// modes draw no pixels, and with an invalid raster position glBitmap draws nothing.
bool plainBitmapState() {
    if (integer(GL_RENDER_MODE) != GLint(GL_RENDER) || integer(emulation::CURRENT_PROGRAM) != 0) return false;
    if (realgl::glIsEnabled(GL_FOG) || realgl::glIsEnabled(layerGL::COLOR_SUM)) return false;
    // GL_POLYGON_MODE writes two values, front and back, so a single GLint would be overrun.
    GLint modes[2] = {0, 0};
    realgl::glGetIntegerv(GL_POLYGON_MODE, modes);
    if (modes[0] != GLint(GL_FILL) || modes[1] != GLint(GL_FILL)) return false;
    GLboolean valid = GL_FALSE;
    realgl::glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    return valid && !textureEnabledOnAnyUnit();
}

namespace {

// The quads are drawn as bitmaps are placed: no culling, stipple, offset,
// smoothing or clip planes (the polygon mode is already fill). Only what is
// on is turned off, and back on afterwards: cheaper for the driver than a
// pushed and popped attribute group.
class PlainPolygons {
public:
    PlainPolygons() {
        for (GLenum cap : {GLenum(GL_CULL_FACE), GLenum(GL_POLYGON_SMOOTH), GLenum(GL_POLYGON_STIPPLE),
                           GLenum(GL_POLYGON_OFFSET_FILL)})
            turnOff(cap);
        // turnedOff has room for the four capabilities above and maxPlanes planes, so the driver's
        // count is capped to keep turnOff within the array.
        const GLint planes = std::min(integer(GL_MAX_CLIP_PLANES), GLint(maxPlanes));
        for (GLint plane = 0; plane < planes; ++plane) turnOff(GL_CLIP_PLANE0 + GLenum(plane));
    }
    ~PlainPolygons() {
        for (int i = 0; i < count; ++i) realgl::glEnable(turnedOff[i]);
    }
    PlainPolygons(const PlainPolygons&) = delete;
    PlainPolygons& operator=(const PlainPolygons&) = delete;

private:
    static constexpr int maxPlanes = 8;
    void turnOff(GLenum cap) {
        if (!realgl::glIsEnabled(cap)) return;
        realgl::glDisable(cap);
        turnedOff[count++] = cap;
    }
    GLenum turnedOff[4 + maxPlanes] = {};
    int count = 0;
};

// Restores all four components, which a two-component call would not: that one sets r to 0 and q
// to 1.
void texCoord4fv(const GLfloat* coordinates) {
    using TexCoord4fv = void(APIENTRY*)(const GLfloat*);
    static const TexCoord4fv set =
        reinterpret_cast<TexCoord4fv>(reinterpret_cast<void (*)()>(realgl::procAddress("glTexCoord4fv")));
    if (set) set(coordinates);
}

// Unit 0's 2D texture, the active unit and the current texture coordinates,
// as they were.
class TextureUnitZero {
public:
    // active is read in the initialiser, before unit 0 is selected. The binding and the
    // coordinates are read after it, since both queries answer for the active unit.
    TextureUnitZero() : active(integer(emulation::ACTIVE_TEXTURE)) {
        emulation::shadingApi().activeTexture(emulation::TEXTURE0);
        bound = integer(GL_TEXTURE_BINDING_2D);
        realgl::glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinates);
    }
    // The caller's unit comes back last: glBindTexture acts on the active unit, which must still
    // be unit 0 here.
    ~TextureUnitZero() {
        texCoord4fv(coordinates);
        realgl::glBindTexture(GL_TEXTURE_2D, GLuint(bound));
        emulation::shadingApi().activeTexture(GLenum(active));
    }
    TextureUnitZero(const TextureUnitZero&) = delete;
    TextureUnitZero& operator=(const TextureUnitZero&) = delete;

private:
    GLint active;
    GLint bound = 0;
    GLfloat coordinates[4] = {};
};

}  // namespace

// built is set before the attempt, so a failure is remembered in unusable and not retried at each
// draw. While built stays set, the glyphs passed in are not looked at.
bool GlyphAtlas::ready(const Glyphs& glyphs) {
    if (!built) {
        built = true;
        unusable = !build(glyphs);
    }
    return !unusable;
}

bool GlyphAtlas::buildProgram() {
    const emulation::ShadingApi& gl = emulation::shadingApi();
    if (!gl.complete()) return false;
    const GLuint vertex = compiled(layerGL::VERTEX_SHADER, vertexSource);
    const GLuint fragment = compiled(emulation::FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        program = gl.createProgram();
        gl.attachShader(program, vertex);
        gl.attachShader(program, fragment);
        gl.linkProgram(program);
    }
    // A shader deleted while attached lives on until its program lets go of it, so both can go
    // now, whether or not the link worked.
    if (vertex) gl.deleteShader(vertex);
    if (fragment) gl.deleteShader(fragment);
    GLint linked = 0;
    if (program) gl.getProgramiv(program, emulation::LINK_STATUS, &linked);
    if (!linked) return false;
    // glUniform writes to the program in use, so this one is made current for the moment. Sampler
    // value 0 means texture unit 0, where draw binds the atlas.
    const GLint previous = integer(emulation::CURRENT_PROGRAM);
    gl.useProgram(program);
    gl.uniform1i(gl.getUniformLocation(program, "glyphs"), 0);
    gl.useProgram(GLuint(previous));
    colourLocation = gl.getUniformLocation(program, "colour");
    depthLocation = gl.getUniformLocation(program, "depth");
    return true;
}

// Glyphs stand side by side in one row, in the map's order, each followed by an empty column.
// Widths 8 and 6 get columns 0 and 9 and make the atlas 16 wide.
bool GlyphAtlas::build(const Glyphs& glyphs) {
    columns.clear();
    width = 0;
    height = 1;
    for (const auto& entry : glyphs) {
        columns[entry.first] = width;
        width += entry.second.width + 1;
        height = std::max(height, entry.second.height);
    }
    // With no glyphs the width would be 0, and drawQuads divides by it. The size is checked
    // against the driver's limit before any program or texture is made.
    width = std::max(width, 1);
    const GLint largest = integer(GL_MAX_TEXTURE_SIZE);
    if (width > largest || height > largest) return false;
    if (!program && !buildProgram()) return false;
    upload(glyphs);
    return true;
}

// One glyph's rows from the bottom, left to right, one bit a pixel with the
// leftmost in the top bit: glBitmap's layout under tight unpacking.
void GlyphAtlas::upload(const Glyphs& glyphs) {
    // Starting from zero keeps the gaps, and the rows above shorter glyphs, clear.
    std::vector<GLubyte> texels(std::size_t(width) * std::size_t(height), 0);
    for (const auto& entry : glyphs) {
        const Glyph& glyph = entry.second;
        const int rowBytes = (glyph.width + 7) / 8;
        const int column = columns[entry.first];
        for (int row = 0; row < glyph.height; ++row) {
            for (int x = 0; x < glyph.width; ++x) {
                // For a glyph 12 wide, rowBytes is 2; the pixel at row 1, x 10 is in byte 1 * 2 +
                // 1 = 3, under mask 0x80 >> 2 = 0x20.
                const GLubyte bits = glyph.bits[std::size_t(row * rowBytes + x / 8)];
                if (bits & (0x80 >> (x % 8))) texels[std::size_t(row * width + column + x)] = 255;
            }
        }
    }
    const GLint bound = integer(GL_TEXTURE_BINDING_2D);
    if (!texture) realgl::glGenTextures(1, &texture);
    realgl::glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter wants mipmaps, and without them the texture would be
    // incomplete. Nearest sampling also keeps alpha at exactly 0 or 1 for the shader's test.
    realgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    realgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    {
        // Rows in texels are width bytes with no padding; under the default alignment of four, a
        // width such as 17 would be read askew.
        TightUnpacking unpacking;
        realgl::glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    }
    realgl::glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

// Returns false, with nothing drawn and the raster position unmoved, when the atlas cannot be
// used. Each name must have an entry in glyphs, as the found entries are dereferenced directly.
bool GlyphAtlas::draw(const Glyphs& glyphs, const emulation::ListNames& names) {
    if (!ready(glyphs)) return false;
    Frame frame;
    realgl::glGetIntegerv(GL_VIEWPORT, frame.viewport);
    realgl::glGetFloatv(GL_CURRENT_RASTER_POSITION, frame.raster);
    realgl::glGetFloatv(GL_CURRENT_RASTER_COLOR, frame.colour);
    const emulation::ShadingApi& gl = emulation::shadingApi();
    {
        const PlainPolygons polygons;
        const TextureUnitZero unitZero;
        realgl::glBindTexture(GL_TEXTURE_2D, texture);
        gl.useProgram(program);
        gl.uniform4f(colourLocation, frame.colour[0], frame.colour[1], frame.colour[2], frame.colour[3]);
        gl.uniform4f(depthLocation, frame.raster[2], 0, 0, 0);
        drawQuads(glyphs, names, frame);
        // Program 0 is the one plainBitmapState requires to be current, so it need not be saved
        // first.
        gl.useProgram(0);
    }
    // The raster position moves on as the bitmaps would have moved it.
    static const GLubyte nothing = 0;
    // An empty bitmap draws nothing but still adds its move to the raster position, in window
    // coordinates and past the matrices. Advances of 8, 8 and 5 become one move of 21.
    GLfloat moved = 0;
    for (GLsizei i = 0; i < names.size(); ++i) moved += GLfloat(glyphs.find(names[i])->second.advance);
    realgl::glBitmap(0, 0, 0, 0, moved, 0, &nothing);
    return true;
}

void GlyphAtlas::drawQuads(const Glyphs& glyphs, const emulation::ListNames& names, const Frame& frame) {
    const GLfloat toNdcX = 2.0f / GLfloat(frame.viewport[2]);
    const GLfloat toNdcY = 2.0f / GLfloat(frame.viewport[3]);
    GLfloat rasterX = frame.raster[0];
    const GLfloat rasterY = frame.raster[1];
    realgl::glBegin(GL_QUADS);
    for (GLsizei i = 0; i < names.size(); ++i) {
        const Glyph& glyph = glyphs.find(names[i])->second;
        if (glyph.width > 0 && glyph.height > 0) {
            // The floor puts the quad on whole pixels, so each texel covers one. With raster x
            // 52.3, xorig 2 and a viewport at 10 that is 800 wide, left is 50 - 10 = 40 and x0 is
            // 40 * 2 / 800 - 1 = -0.9.
            const GLfloat left =
                std::floor(rasterX + BITMAP_EPSILON - GLfloat(glyph.xorig)) - GLfloat(frame.viewport[0]);
            const GLfloat bottom =
                std::floor(rasterY + BITMAP_EPSILON - GLfloat(glyph.yorig)) - GLfloat(frame.viewport[1]);
            const GLfloat x0 = left * toNdcX - 1, x1 = (left + GLfloat(glyph.width)) * toNdcX - 1;
            const GLfloat y0 = bottom * toNdcY - 1, y1 = (bottom + GLfloat(glyph.height)) * toNdcY - 1;
            // Column 9 of a 16 wide atlas gives a 6 wide glyph s from 0.5625 to 0.9375. t starts
            // at 0 because upload stores the bottom row first.
            const GLfloat s0 = GLfloat(columns.find(names[i])->second) / GLfloat(width);
            const GLfloat s1 = s0 + GLfloat(glyph.width) / GLfloat(width);
            const GLfloat t1 = GLfloat(glyph.height) / GLfloat(height);
            realgl::glTexCoord2f(s0, 0), realgl::glVertex2f(x0, y0);
            realgl::glTexCoord2f(s1, 0), realgl::glVertex2f(x1, y0);
            realgl::glTexCoord2f(s1, t1), realgl::glVertex2f(x1, y1);
            realgl::glTexCoord2f(s0, t1), realgl::glVertex2f(x0, y1);
        }
        // Glyphs without pixels, such as a space, advance too. rasterX itself is not rounded, so
        // fractions add up across the run.
        rasterX += GLfloat(glyph.advance);
    }
    realgl::glEnd();
}

}  // namespace glyphReplay
