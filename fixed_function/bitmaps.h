// Bitmaps: their images in the driver, and drawing a run of them at the
// raster position. Bitmaps compiled into display lists (a font's glyphs)
// share atlas textures, so that a glCallLists of glyph lists is one draw,
// as a font's text is on a desktop driver.
#pragma once

#include "fixed_function/state.h"

namespace fixed_function {

// The driver texture holding a bitmap's image (255 where a bit is set) and
// where in it the image starts.
struct BitmapImage {
    GLuint texture = 0;
    GLint x = 0;
    GLint y = 0;
    std::shared_ptr<void> owner;  // keeps the texture (or its atlas) alive
};

// The image of a bitmap given to glBitmap, unpacked with the context's
// unpacking state; in an atlas when `forList`. Null for an empty bitmap.
std::shared_ptr<BitmapImage> makeBitmapImage(const Context& context, GLsizei width, GLsizei height, const GLubyte* bits,
                                             bool forList);

// Draws the bitmaps one after the other from the raster position, each
// moving it on, in as few draws as their textures allow.
void drawBitmaps(Context& context, const Bitmap* const* bitmaps, std::size_t count);

}  // namespace fixed_function
