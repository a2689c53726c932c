/*
 * Packs a library's glyphs side by side into one alpha texture and draws a run of them as quads
 * that cover the pixels glBitmap would set. draw() builds the texture on first use or after
 * invalidate(), reads the raster state, turns off what would disturb the quads, draws with a small
 * shader program and puts the state back. Window positions are converted to clip coordinates on
 * the CPU, because the vertex shader applies no matrix. plainBitmapState() is the caller's check
 * and has to hold before draw() is called.
 */
#include "glyph_replay/glyph_atlas.h"

#include "emulation/shading_api.h"
#include "glyph_replay/tight_unpacking.h"
#include "glyph_replay/driver.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace glyphReplay {

namespace {

constexpr GLenum VERTEX_SHADER = 0x8B31;
constexpr GLenum FRAGMENT_SHADER = 0x8B30;
constexpr GLenum COMPILE_STATUS = 0x8B81;
constexpr GLenum LINK_STATUS = 0x8B82;
constexpr GLenum CURRENT_PROGRAM = 0x8B8D;
constexpr GLenum TEXTURE0 = 0x84C0;
constexpr GLenum ACTIVE_TEXTURE = 0x84E0;
constexpr GLenum CURRENT_TEXTURE_COORDS = 0x0B03;
constexpr GLenum MAX_TEXTURE_UNITS = 0x84E2;
constexpr GLenum CURRENT_RASTER_COLOR = 0x0B04;
constexpr GLenum RENDER_MODE = 0x0C40;
constexpr GLenum RENDER = 0x1C00;
constexpr GLenum COLOR_SUM = 0x8458;
constexpr GLenum FRAGMENT_PROGRAM = 0x8804;
constexpr GLenum MAX_CLIP_PLANES = 0x0D32;
constexpr GLenum CLIP_PLANE0 = 0x3000;
constexpr GLenum POLYGON_SMOOTH = 0x0B41;
constexpr GLenum POLYGON_STIPPLE = 0x0B42;
constexpr GLenum POLYGON_OFFSET_FILL = 0x8037;
constexpr GLenum POLYGON_MODE = 0x0B40;
constexpr GLenum FILL = 0x1B02;
constexpr GLenum TEXTURE_TARGETS[] = {0x0DE0, 0x0DE1, 0x806F, 0x8513, 0x84F5};  // 1D, 2D, 3D, cube map, rectangle

// Mesa places a bitmap at floor(raster + 0.0001 - origin).
constexpr GLfloat BITMAP_EPSILON = 0.0001f;

// The fragment inputs are read as a combiner program reads unit 0's
// coordinates and the primary colour (all four, projectively; the colour's
// alpha), so that llvmpipe's triangle set-up routine for the fire's display
// pass serves the text too: a routine of its own is compiled at start-up
// and kept in no disk cache. q is 1 and the clamped colour's alpha is never
// below 0, so neither changes a pixel.
const char* const vertexSource = "void main() {\n"
                                 "    gl_Position = gl_Vertex;\n"
                                 "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                                 "    gl_FrontColor = gl_Color;\n"
                                 "}\n";

// Texels are 0 or 255 and sample as 0.0 or 1.0, so the 0.5 threshold separates clear bits from set
// ones. Colour and depth come from uniforms, which gives every fragment the same raster values;
// only depth.x is read.
const char* const fragmentSource =
    "uniform sampler2D glyphs;\n"
    "uniform vec4 colour;\n"
    "uniform vec4 depth;\n"
    "void main() {\n"
    "    if (texture2DProj(glyphs, gl_TexCoord[0]).a < 0.5 || gl_Color.a < 0.0) discard;\n"
    "    gl_FragColor = colour;\n"
    "    gl_FragDepth = depth.x;\n"
    "}\n";

// Returns 0 if the driver rejects the query, since a failed glGet leaves the variable untouched.
// Use it for single-valued states only: POLYGON_MODE and the viewport write several integers.
GLint integer(GLenum pname) {
    GLint value = 0;
    gl().glGetIntegerv(pname, &value);
    return value;
}

// Returns 0 when compilation fails, with the shader object already deleted. On success the caller
// owns the shader.
GLuint compiled(GLenum type, const char* source) {
    const emulation::ShadingApi& shading = emulation::shadingApi();
    const GLuint shader = shading.createShader(type);
    shading.shaderSource(shader, 1, &source, nullptr);
    shading.compileShader(shader);
    GLint ok = 0;
    shading.getShaderiv(shader, COMPILE_STATUS, &ok);
    if (ok) return shader;
    shading.deleteShader(shader);
    return 0;
}

// Texture enables belong to the active unit, so each unit is selected in turn until one has a
// target enabled. The caller's active unit is restored before returning.
bool textureEnabledOnAnyUnit() {
    const emulation::ShadingApi& shading = emulation::shadingApi();
    const GLint active = integer(ACTIVE_TEXTURE);
    const GLint units = integer(MAX_TEXTURE_UNITS);
    bool enabled = false;
    for (GLint unit = 0; unit < units && !enabled; ++unit) {
        shading.activeTexture(TEXTURE0 + GLenum(unit));
        for (GLenum target : TEXTURE_TARGETS) enabled = enabled || gl().glIsEnabled(target);
    }
    shading.activeTexture(GLenum(active));
    return enabled;
}

}  // namespace

// Must run outside glBegin and glEnd, where these queries are not allowed. The texture test comes
// last because it alone switches state and makes the most driver calls.
bool plainBitmapState() {
    if (integer(RENDER_MODE) != GLint(RENDER) || integer(CURRENT_PROGRAM) != 0) return false;
    if (gl().glIsEnabled(GL_FOG) || gl().glIsEnabled(COLOR_SUM)) return false;
    // The query returns two values, the front and the back mode, and both must be fill.
    GLint modes[2] = {0, 0};
    gl().glGetIntegerv(POLYGON_MODE, modes);
    if (modes[0] != GLint(FILL) || modes[1] != GLint(FILL)) return false;
    GLboolean valid = GL_FALSE;
    gl().glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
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
        for (GLenum cap : {GLenum(GL_CULL_FACE), POLYGON_SMOOTH, POLYGON_STIPPLE, POLYGON_OFFSET_FILL}) turnOff(cap);
        // Capping the planes at 8 keeps turnedOff within bounds: four fixed capabilities plus
        // eight planes fill its 12 entries.
        const GLint planes = std::min(integer(MAX_CLIP_PLANES), GLint(maxPlanes));
        for (GLint plane = 0; plane < planes; ++plane) turnOff(CLIP_PLANE0 + GLenum(plane));
    }
    ~PlainPolygons() {
        for (int i = 0; i < count; ++i) gl().glEnable(turnedOff[i]);
    }
    PlainPolygons(const PlainPolygons&) = delete;
    PlainPolygons& operator=(const PlainPolygons&) = delete;

private:
    static constexpr int maxPlanes = 8;
    void turnOff(GLenum cap) {
        if (!gl().glIsEnabled(cap)) return;
        gl().glDisable(cap);
        turnedOff[count++] = cap;
    }
    GLenum turnedOff[4 + maxPlanes] = {};
    int count = 0;
};

// Unit 0's 2D texture, the active unit and the current texture coordinates,
// as they were.
class TextureUnitZero {
public:
    // The binding and the current coordinates are those of the active unit, so unit 0 has to be
    // selected before either is read.
    TextureUnitZero() : active(integer(ACTIVE_TEXTURE)) {
        emulation::shadingApi().activeTexture(TEXTURE0);
        bound = integer(GL_TEXTURE_BINDING_2D);
        gl().glGetFloatv(CURRENT_TEXTURE_COORDS, coordinates);
    }
    // Coordinates and binding go back while unit 0 is still active; switching the unit first would
    // put the caller's texture on the wrong one.
    ~TextureUnitZero() {
        gl().glTexCoord4fv(coordinates);
        gl().glBindTexture(GL_TEXTURE_2D, GLuint(bound));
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

// built is set whatever the outcome, so a failed build is not repeated at every draw. It is tried
// again only after invalidate().
bool GlyphAtlas::ready(const Glyphs& glyphs) {
    if (!built) {
        built = true;
        unusable = !build(glyphs);
    }
    return !unusable;
}

bool GlyphAtlas::buildProgram() {
    const emulation::ShadingApi& shading = emulation::shadingApi();
    if (!shading.complete()) return false;
    const GLuint vertex = compiled(VERTEX_SHADER, vertexSource);
    const GLuint fragment = compiled(FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        program = shading.createProgram();
        shading.attachShader(program, vertex);
        shading.attachShader(program, fragment);
        shading.linkProgram(program);
    }
    // Deleting an attached shader only marks it; it lives on for as long as the program holds it.
    if (vertex) shading.deleteShader(vertex);
    if (fragment) shading.deleteShader(fragment);
    GLint linked = 0;
    if (program) shading.getProgramiv(program, LINK_STATUS, &linked);
    if (!linked) return false;
    // glUniform acts on the program in use, hence the brief switch. The sampler's unit 0 is stored
    // in the program and needs setting only once.
    const GLint previous = integer(CURRENT_PROGRAM);
    shading.useProgram(program);
    shading.uniform1i(shading.getUniformLocation(program, "glyphs"), 0);
    shading.useProgram(GLuint(previous));
    colourLocation = shading.getUniformLocation(program, "colour");
    depthLocation = shading.getUniformLocation(program, "depth");
    return true;
}

// Lays the glyphs out in one row, in the map's order, with a blank column after each. Widths 8 and
// 6 start at columns 0 and 9 and give a texture 16 wide. The height is that of the tallest glyph.
bool GlyphAtlas::build(const Glyphs& glyphs) {
    columns.clear();
    width = 0;
    height = 1;
    for (const auto& entry : glyphs) {
        columns[entry.first] = width;
        width += entry.second.width + 1;
        height = std::max(height, entry.second.height);
    }
    // An empty library still gets a 1 by 1 texture, as the height starts at 1 too.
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
    // Starting from zero leaves the gap columns and the rows above shorter glyphs clear.
    std::vector<GLubyte> texels(std::size_t(width) * std::size_t(height), 0);
    for (const auto& entry : glyphs) {
        const Glyph& glyph = entry.second;
        const int rowBytes = (glyph.width + 7) / 8;
        const int column = columns[entry.first];
        for (int row = 0; row < glyph.height; ++row) {
            for (int x = 0; x < glyph.width; ++x) {
                // With width 10 a row takes 2 bytes, so the pixel at row 1, x 9 is in byte 1 * 2 +
                // 9 / 8 = 3, under the mask 0x80 >> 1 = 0x40.
                const GLubyte bits = glyph.bits[std::size_t(row * rowBytes + x / 8)];
                if (bits & (0x80 >> (x % 8))) texels[std::size_t(row * width + column + x)] = 255;
            }
        }
    }
    // This runs before draw() selects unit 0, so the binding saved and restored is that of
    // whichever unit is active.
    const GLint bound = integer(GL_TEXTURE_BINDING_2D);
    if (!texture) gl().glGenTextures(1, &texture);
    gl().glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete. Nearest sampling also keeps neighbouring texels from blending.
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    {
        // Rows are width bytes with no padding, where OpenGL's default alignment of 4 would expect
        // some. The block ends the unpacking object's life right after the upload.
        TightUnpacking unpacking;
        gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    }
    gl().glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

// Every name must be a key of glyphs, because the lookups here and in drawQuads() are dereferenced
// unchecked.
bool GlyphAtlas::draw(const Glyphs& glyphs, const emulation::ListNames& names) {
    if (!ready(glyphs)) return false;
    Frame frame;
    gl().glGetIntegerv(GL_VIEWPORT, frame.viewport);
    gl().glGetFloatv(GL_CURRENT_RASTER_POSITION, frame.raster);
    gl().glGetFloatv(CURRENT_RASTER_COLOR, frame.colour);
    const emulation::ShadingApi& shading = emulation::shadingApi();
    {
        // The block bounds the state changes: its end destroys unitZero, then polygons, so the
        // caller's state is back before the raster position is moved.
        const PlainPolygons polygons;
        const TextureUnitZero unitZero;
        gl().glBindTexture(GL_TEXTURE_2D, texture);
        shading.useProgram(program);
        shading.uniform4f(colourLocation, frame.colour[0], frame.colour[1], frame.colour[2], frame.colour[3]);
        shading.uniform4f(depthLocation, frame.raster[2], 0, 0, 0);
        drawQuads(glyphs, names, frame);
        // Zero is the caller's own program, as plainBitmapState() has required it.
        shading.useProgram(0);
    }
    // The raster position moves on as the bitmaps would have moved it.
    static const GLubyte nothing = 0;
    // A bitmap of size 0 by 0 draws nothing but still moves the raster position. Advances of 7, 7
    // and 4 are applied as one move of 18.
    GLfloat moved = 0;
    for (GLsizei i = 0; i < names.size(); ++i) moved += GLfloat(glyphs.find(names[i])->second.advance);
    gl().glBitmap(0, 0, 0, 0, moved, 0, &nothing);
    return true;
}

void GlyphAtlas::drawQuads(const Glyphs& glyphs, const emulation::ListNames& names, const Frame& frame) {
    // Maps viewport pixels to the range -1 to 1: in a viewport 640 wide, pixel 320 becomes 320 * 2
    // / 640 - 1 = 0.
    const GLfloat toNdcX = 2.0f / GLfloat(frame.viewport[2]);
    const GLfloat toNdcY = 2.0f / GLfloat(frame.viewport[3]);
    GLfloat rasterX = frame.raster[0];
    const GLfloat rasterY = frame.raster[1];
    gl().glBegin(GL_QUADS);
    for (GLsizei i = 0; i < names.size(); ++i) {
        const Glyph& glyph = glyphs.find(names[i])->second;
        if (glyph.width > 0 && glyph.height > 0) {
            // With raster x 9.99995 and xorig 2 the epsilon lifts 7.99995 over 8, so the glyph
            // starts at pixel 8 and not 7. The viewport's origin is then subtracted, as raster
            // positions are window coordinates.
            const GLfloat left =
                std::floor(rasterX + BITMAP_EPSILON - GLfloat(glyph.xorig)) - GLfloat(frame.viewport[0]);
            const GLfloat bottom =
                std::floor(rasterY + BITMAP_EPSILON - GLfloat(glyph.yorig)) - GLfloat(frame.viewport[1]);
            const GLfloat x0 = left * toNdcX - 1, x1 = (left + GLfloat(glyph.width)) * toNdcX - 1;
            const GLfloat y0 = bottom * toNdcY - 1, y1 = (bottom + GLfloat(glyph.height)) * toNdcY - 1;
            // The quad spans as many pixels as the glyph has texels, so each pixel centre samples
            // a texel centre. Column 9 with glyph width 6 in a texture 16 wide gives s from 0.5625
            // to 0.9375.
            const GLfloat s0 = GLfloat(columns.find(names[i])->second) / GLfloat(width);
            const GLfloat s1 = s0 + GLfloat(glyph.width) / GLfloat(width);
            const GLfloat t1 = GLfloat(glyph.height) / GLfloat(height);
            gl().glTexCoord2f(s0, 0), gl().glVertex2f(x0, y0);
            gl().glTexCoord2f(s1, 0), gl().glVertex2f(x1, y0);
            gl().glTexCoord2f(s1, t1), gl().glVertex2f(x1, y1);
            gl().glTexCoord2f(s0, t1), gl().glVertex2f(x0, y1);
        }
        // Outside the size test, so a glyph without pixels, such as a space, still moves the next
        // one along.
        rasterX += GLfloat(glyph.advance);
    }
    gl().glEnd();
}

}  // namespace glyphReplay
