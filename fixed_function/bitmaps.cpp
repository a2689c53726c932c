/*
 * Turns one-bit images into red-channel textures and draws them as textured rectangles at the
 * raster position. makeBitmapImage expands the bits and uploads them, into a shared atlas page for
 * display lists or a texture of their own otherwise, and each image holds a shared owner that
 * keeps its texture alive. drawBitmaps gathers neighbouring bitmaps with the same texture into one
 * vertex run, so glyphs on one page go out in one draw. Texture work happens on BITMAP_UNIT, and
 * the active unit is put back afterwards.
 */
#include "fixed_function/bitmaps.h"

#include "fixed_function/programs.h"
#include "fixed_function/submission.h"

#include <cmath>

namespace fixed_function {

namespace {

constexpr GLsizei ATLAS_SIZE = 256;

// One atlas texture, filled shelf by shelf; it lives as long as an image
// in it does.
struct AtlasPage {
    DriverTexture texture;
    GLint shelfX = 0;
    GLint shelfY = 0;
    GLint shelfHeight = 0;
    // Width and height must not exceed ATLAS_SIZE, or even an empty page refuses them. With 200
    // columns taken on a shelf 12 high, an image 100 wide does not fit in 256 and starts a new
    // shelf 12 rows up. On false x and y are left unset, though the shelf may have moved on.
    bool place(GLsizei width, GLsizei height, GLint& x, GLint& y) {
        if (shelfX + width > ATLAS_SIZE) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + height > ATLAS_SIZE) return false;
        x = shelfX;
        y = shelfY;
        shelfX += width;
        shelfHeight = std::max(shelfHeight, static_cast<GLint>(height));
        return true;
    }
};

// Rounds up to whole bytes, then to the alignment: 10 pixels need 2 bytes, which alignment 4 makes
// 4.
std::size_t rowBytes(GLsizei width, GLint alignment) {
    const std::size_t bytes = static_cast<std::size_t>(width + 7) / 8;
    const std::size_t a = static_cast<std::size_t>(alignment);
    return (bytes + a - 1) / a * a;
}

// Gives one byte per pixel, 0 or 255, in rows without padding. By default column 0 is the highest
// bit of its byte; with unpackLsbFirst it is the lowest.
std::vector<GLubyte> unpackBits(const Context& context, GLsizei width, GLsizei height, const GLubyte* bits) {
    std::vector<GLubyte> bytes(static_cast<std::size_t>(width) * height, 0);
    const std::size_t stride = rowBytes(width, context.unpackAlignment);
    for (GLsizei row = 0; row < height; ++row) {
        for (GLsizei column = 0; column < width; ++column) {
            const GLubyte byte = bits[row * stride + column / 8];
            const int bit = context.unpackLsbFirst ? column % 8 : 7 - column % 8;
            if (byte & (1 << bit)) bytes[static_cast<std::size_t>(row) * width + column] = 255;
        }
    }
    return bytes;
}

// Acts on the texture bound to the active unit. The minifying filter must be one without mipmaps,
// since only level 0 is given and the default filter would leave the texture incomplete.
void setNearest() {
    driver().texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MIN_FILTER, es3::NEAREST);
    driver().texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MAG_FILTER, es3::NEAREST);
}

std::shared_ptr<AtlasPage> newAtlasPage() {
    auto page = std::make_shared<AtlasPage>();
    driver().bindTexture(GL_TEXTURE_2D, page->texture.name);
    driver().texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(es3::R8), ATLAS_SIZE, ATLAS_SIZE, 0, es3::RED,
                        GL_UNSIGNED_BYTE, nullptr);
    setNearest();
    return page;
}

// A place in the newest atlas page, or in a new one when it is full.
std::shared_ptr<BitmapImage> atlasImage(GLsizei width, GLsizei height) {
    // A weak pointer, so that this cache does not keep a page alive once its last image is gone.
    static std::weak_ptr<AtlasPage> newest;
    static unsigned newestIn = 0;
    if (remake(newestIn)) newest.reset();  // a page of a lost context is not filled on
    std::shared_ptr<AtlasPage> page = newest.lock();
    auto image = std::make_shared<BitmapImage>();
    if (!page || !page->place(width, height, image->x, image->y)) {
        page = newAtlasPage();
        newest = page;
        // Cannot fail: the caller sends only sizes that fit an empty page.
        page->place(width, height, image->x, image->y);
    }
    image->texture = page->texture.name;
    image->owner = page;
    return image;
}

std::shared_ptr<BitmapImage> ownImage(GLsizei width, GLsizei height) {
    auto texture = std::make_shared<DriverTexture>();
    driver().bindTexture(GL_TEXTURE_2D, texture->name);
    driver().texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(es3::R8), width, height, 0, es3::RED, GL_UNSIGNED_BYTE,
                        nullptr);
    setNearest();
    auto image = std::make_shared<BitmapImage>();
    image->texture = texture->name;
    image->owner = texture;
    return image;
}

Vertex corner(float x, float y, float z, float s, float t) {
    Vertex vertex{};
    vertex.position = {x, y, z, 1};
    vertex.texCoords[0] = {s, t, 0, 1};
    return vertex;
}

// Two triangles split along the same diagonal as a strip of the corners.
void addRectangle(const State& state, const BitmapImage& image, float x, float y, GLsizei width, GLsizei height,
                  std::vector<Vertex>& vertices) {
    // Maps window to normalised coordinates: with a viewport starting at 0 and 640 wide, 160
    // becomes -0.5.
    const auto ndcX = [&](float w) { return 2 * (w - state.viewport[0]) / state.viewport[2] - 1; };
    const auto ndcY = [&](float w) { return 2 * (w - state.viewport[1]) / state.viewport[3] - 1; };
    const float z = 2 * state.raster.window[2] - 1;
    const float x0 = ndcX(x), x1 = ndcX(x + width), y0 = ndcY(y), y1 = ndcY(y + height);
    // Texture coordinates are in texels, not 0 to 1, so the atlas offset is used as it is.
    const float s0 = static_cast<float>(image.x), t0 = static_cast<float>(image.y);
    const float s1 = s0 + width, t1 = t0 + height;
    const Vertex a = corner(x0, y0, z, s0, t0), b = corner(x0, y1, z, s0, t1);
    const Vertex c = corner(x1, y0, z, s1, t0), d = corner(x1, y1, z, s1, t1);
    for (const Vertex* v : {&a, &b, &c, &c, &b, &d}) vertices.push_back(*v);
}

void drawRun(const Context& context, GLuint texture, const std::vector<Vertex>& vertices) {
    // Also covers the first texture change in drawBitmaps, when nothing has been gathered yet.
    if (vertices.empty()) return;
    const es3::DriverEntryPoints& gl = driver();
    const State& state = context.state;
    gl.activeTexture(BITMAP_UNIT);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    programs::useForPixels(programs::PixelKind::bitmap, state.raster.color);
    submit(es3::TRIANGLES, vertices);
    gl.activeTexture(es3::TEXTURE0 + state.activeUnit);
}

}  // namespace

// Returns null for an empty size or missing bits; drawBitmaps then draws nothing for the bitmap
// but still applies its move.
std::shared_ptr<BitmapImage> makeBitmapImage(const Context& context, GLsizei width, GLsizei height, const GLubyte* bits,
                                             bool forList) {
    if (width <= 0 || height <= 0 || !bits) return nullptr;
    const es3::DriverEntryPoints& gl = driver();
    // Selected before the image is made, because both makers bind their texture on the active
    // unit.
    gl.activeTexture(BITMAP_UNIT);
    const bool fits = width <= ATLAS_SIZE && height <= ATLAS_SIZE;
    std::shared_ptr<BitmapImage> image = forList && fits ? atlasImage(width, height) : ownImage(width, height);
    // Bound again because an image placed on an existing page comes back without a bind.
    gl.bindTexture(GL_TEXTURE_2D, image->texture);
    // The unpacked rows have no padding; the context's own alignment is put back after the upload.
    gl.pixelStorei(es3::UNPACK_ALIGNMENT, 1);
    const std::vector<GLubyte> bytes = unpackBits(context, width, height, bits);
    gl.texSubImage2D(GL_TEXTURE_2D, 0, image->x, image->y, width, height, es3::RED, GL_UNSIGNED_BYTE, bytes.data());
    gl.pixelStorei(es3::UNPACK_ALIGNMENT, context.unpackAlignment);
    gl.activeTexture(es3::TEXTURE0 + context.state.activeUnit);
    return image;
}

void drawBitmaps(Context& context, const Bitmap* const* bitmaps, std::size_t count) {
    if (context.insideBegin) return raise(GL_INVALID_OPERATION);
    RasterPosition& raster = context.state.raster;
    // An invalid raster position draws nothing and is not moved either.
    if (!raster.valid) return;
    std::vector<Vertex> vertices;
    GLuint texture = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Bitmap& bitmap = *bitmaps[i];
        if (const BitmapImage* image = bitmap.image.get()) {
            if (image->texture != texture) {
                drawRun(context, texture, vertices);
                vertices.clear();
                texture = image->texture;
            }
            // Rounds down to a whole pixel so texels and pixels line up: 10.6 less an origin of 1
            // starts at 9. The raster position itself keeps its fraction, so rounding does not add
            // up along a string.
            const float x = std::floor(raster.window[0] - bitmap.xorig);
            const float y = std::floor(raster.window[1] - bitmap.yorig);
            addRectangle(context.state, *image, x, y, bitmap.width, bitmap.height, vertices);
        }
        raster.window[0] += bitmap.xmove;
        raster.window[1] += bitmap.ymove;
    }
    // Draws the last run, which no texture change has flushed.
    drawRun(context, texture, vertices);
}

}  // namespace fixed_function
