// The raster position, bitmaps and pixel rectangles, drawn as textured
// rectangles at the raster position (one window pixel per image pixel), and
// the read-back. Pixel rectangles are not textured, fogged or combined:
// only the per-fragment operations (depth test, blending, masks) apply.
#include "fixed_function/bitmaps.h"
#include "fixed_function/programs.h"
#include "fixed_function/submission.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace fixed_function {

namespace {

// Places images at the raster position that glRasterPos4f works out and keeps in window
// coordinates. glDrawPixels leads to drawImage, which uploads into one reused texture, and
// drawRectangle then turns the window rectangle back into clip coordinates and submits it.
// glBitmap makes its image once and leaves the drawing to drawBitmaps. While a list is compiled,
// both record closures that own their pixels, since the caller's memory may be gone at playback.
std::size_t rowBytes(GLsizei width, std::size_t bytesPerPixel, GLint alignment) {
    const std::size_t bytes = static_cast<std::size_t>(width) * bytesPerPixel;
    const std::size_t a = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment: 5 RGB pixels are 15 bytes, and with alignment 4 a
    // row takes (15 + 3) / 4 * 4 = 16.
    return (bytes + a - 1) / a * a;
}

std::size_t bytesPerPixel(GLenum format) {
    switch (format) {
    case GL_ALPHA:
    case GL_LUMINANCE:
        return 1;
    case es3::LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    case es3::RGBA:
        return 4;
    default:
        // Zero marks a format that is not taken; glDrawPixels turns it into GL_INVALID_ENUM.
        return 0;
    }
}

// The texture of pixel rectangles, reused: its image is replaced in place
// while the size and format stay, as a frame's pixel rectangles mostly do.
struct ScratchTexture : DriverTexture {
    // Zero until the first upload, which is how upload knows that the filters are still to be set.
    GLenum format = 0;
    GLsizei width = 0;
    GLsizei height = 0;
};

void upload(ScratchTexture& texture, GLenum format, GLsizei width, GLsizei height, const void* data, GLint alignment) {
    const es3::DriverEntryPoints& gl = driver();
    // A unit set apart for pixel images leaves the texture bindings of the program's units alone.
    // It stays active on return; drawRectangle switches back.
    gl.activeTexture(PIXELS_UNIT);
    gl.bindTexture(GL_TEXTURE_2D, texture.name);
    gl.pixelStorei(es3::UNPACK_ALIGNMENT, alignment);
    if (texture.format == format && texture.width == width && texture.height == height) {
        gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
        return;
    }
    gl.texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
    // The default minifying filter wants mipmaps, and this texture has a single level, so it would
    // be incomplete without these. The filters belong to the texture object, so setting them once
    // is enough.
    if (!texture.format) {
        gl.texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MIN_FILTER, es3::NEAREST);
        gl.texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MAG_FILTER, es3::NEAREST);
    }
    texture.format = format;
    texture.width = width;
    texture.height = height;
}

// The position is already in normalised device coordinates, hence w = 1. The texture coordinates
// count image pixels from 0 to the width and height, not from 0 to 1.
Vertex corner(float x, float y, float z, float s, float t) {
    Vertex vertex{};
    vertex.position = {x, y, z, 1};
    vertex.texCoords[0] = {s, t, 0, 1};
    return vertex;
}

// Draws the image, bound to the pixel rectangles' unit, over the window rectangle at (x, y).
void drawRectangle(Context& context, GLuint texture, programs::PixelKind kind, float x, float y, GLsizei width,
                   GLsizei height) {
    const es3::DriverEntryPoints& gl = driver();
    const State& state = context.state;
    // The inverse of the viewport step in glRasterPos4f, which the driver applies again when it
    // draws. In a viewport at 0 that is 640 wide, window x 480 gives 2 * 480 / 640 - 1 = 0.5.
    const auto ndcX = [&](float w) { return 2 * (w - state.viewport[0]) / state.viewport[2] - 1; };
    const auto ndcY = [&](float w) { return 2 * (w - state.viewport[1]) / state.viewport[3] - 1; };
    // Window depth runs from 0 to 1 and device depth from -1 to 1, so 0.5 becomes 0.
    const float z = 2 * state.raster.window[2] - 1;
    const float x0 = ndcX(x), x1 = ndcX(x + width), y0 = ndcY(y), y1 = ndcY(y + height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    gl.activeTexture(PIXELS_UNIT);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    programs::useForPixels(kind, state.raster.color);
    // The strip takes the left edge and then the right one. t = 0 lies at the bottom because
    // OpenGL's first image row is the lowest.
    submit(es3::TRIANGLE_STRIP,
           {corner(x0, y0, z, 0, 0), corner(x0, y1, z, 0, h), corner(x1, y0, z, w, 0), corner(x1, y1, z, w, h)});
    // Later texture calls of the program act on the active unit, so its own choice has to be put
    // back.
    gl.activeTexture(es3::TEXTURE0 + state.activeUnit);
}

void drawImage(GLsizei width, GLsizei height, GLenum format, const GLvoid* pixels, GLint alignment) {
    Context* context = current();
    if (!context) return;
    // Checked here rather than in glDrawPixels, so that a recorded image is checked when it is
    // played.
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    // With an invalid raster position OpenGL draws nothing and raises no error.
    if (!context->state.raster.valid) return;
    static ScratchTexture* scratch = nullptr;  // kept to the end: no driver call at exit
    static unsigned madeIn = 0;
    // On the first call scratch is still null, so the code relies on remake being true then. The
    // new object starts with format 0, which makes upload define its image and filters afresh.
    if (remake(madeIn)) {
        delete scratch;
        scratch = new ScratchTexture;
    }
    upload(*scratch, format, width, height, pixels, alignment);
    // The upload may have used the alignment recorded with a list; the driver gets the context's
    // present one back for the program's next texture call.
    driver().pixelStorei(es3::UNPACK_ALIGNMENT, context->unpackAlignment);
    drawRectangle(*context, scratch->name, programs::PixelKind::image, context->state.raster.window[0],
                  context->state.raster.window[1], width, height);
}

}  // namespace

// Takes effect at once even while a list is being compiled; it is never recorded.
void glPixelStorei(GLenum pname, GLint param) {
    Context* context = current();
    if (!context) return;
    if (pname == legacy::UNPACK_LSB_FIRST) {
        context->unpackLsbFirst = param != 0;
        return;
    }
    if (pname == es3::UNPACK_ALIGNMENT) {
        if (param != 1 && param != 2 && param != 4 && param != 8) return raise(GL_INVALID_VALUE);
        // Kept here as well, because drawImage needs it to restore the driver and glDrawPixels to
        // work out row sizes.
        context->unpackAlignment = param;
    }
    driver().pixelStorei(pname, param);
}

void glRasterPos4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    if (compiled([=] { glRasterPos4f(x, y, z, w); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    State& state = context->state;
    // The modelview matrix applies first, then the projection, each from the top of its stack.
    const Vec4 clip = context->projection.back().apply(context->modelview.back().apply({x, y, z, w}));
    RasterPosition& raster = state.raster;
    raster.valid = true;
    // Inside the clip volume x, y and z each lie between -w and w. A negative w fails every test.
    for (int i = 0; i < 3; ++i) raster.valid = raster.valid && std::fabs(clip[i]) <= clip[3];
    if (!raster.valid) return;
    const float ndc[3] = {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
    // Moves -1..1 onto the viewport: with 640 x 480 at the origin, device (0, 0, 0) lands at (320,
    // 240) with depth 0.5.
    raster.window = {state.viewport[0] + (ndc[0] + 1) * state.viewport[2] / 2,
                     state.viewport[1] + (ndc[1] + 1) * state.viewport[3] / 2, (ndc[2] + 1) / 2, clip[3]};
    // The colour is fixed along with the position, so a later glColor4f does not alter what is
    // drawn here until the next glRasterPos4f.
    raster.color = state.color;
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
              const GLubyte* bitmap) {
    Context* context = current();
    if (!context) return;
    if (width < 0 || height < 0) return raise(GL_INVALID_VALUE);
    // The image is made once, also when the call is only compiled.
    const bool forList = context->compilingList && context->listDepth == 0;
    // Shared by the recorded command, compiledGlyph and the immediate draw, so the image lives as
    // long as any of them needs it.
    const auto made = std::make_shared<const Bitmap>(
        Bitmap{width, height, xorig, yorig, xmove, ymove, makeBitmapImage(*context, width, height, bitmap, forList)});
    // Has to be read before compiled(), which may add this very call to the list.
    const bool first = context->compiled.empty();
    if (compiled([=] {
            const Bitmap* one = made.get();
            // Looks up the context at playback, since another one sharing the lists may be the
            // caller.
            if (Context* now = current()) drawBitmaps(*now, &one, 1);
        })) {
        if (first) context->compiledGlyph = made;
        return;
    }
    // The list is compiled and executed at once here: the call is recorded and still draws below.
    // glEndList keeps the glyph only if no other command joined it.
    if (forList && first) context->compiledGlyph = made;
    const Bitmap* one = made.get();
    drawBitmaps(*context, &one, 1);
}

void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    Context* context = current();
    if (!context) return;
    if (width < 0 || height < 0) return raise(GL_INVALID_VALUE);
    const std::size_t pixelBytes = bytesPerPixel(format);
    if (!pixelBytes || type != GL_UNSIGNED_BYTE) return raise(GL_INVALID_ENUM);
    // Only a call the program makes itself while compiling needs the copy; otherwise the pixels
    // are read straight from the caller's memory.
    if (context->compilingList && context->listDepth == 0) {
        const std::size_t size = rowBytes(width, pixelBytes, context->unpackAlignment) * height;
        auto copy = std::make_shared<std::vector<GLubyte>>(static_cast<const GLubyte*>(pixels),
                                                           static_cast<const GLubyte*>(pixels) + size);
        // Stored with the copy, whose rows are padded for this alignment; glPixelStorei may change
        // the context's value before playback.
        const GLint alignment = context->unpackAlignment;
        if (compiled([=] { drawImage(width, height, format, copy->data(), alignment); })) return;
    }
    drawImage(width, height, format, pixels, context->unpackAlignment);
}

// Never recorded: it runs at once even while a list is being compiled, as OpenGL asks.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels) {
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    driver().readPixels(x, y, width, height, format, type, pixels);
    driverMayHaveFailed();
}

}  // namespace fixed_function
