// The unpack state glBitmap reads the layer's glyphs with (rows of whole
// bytes, no padding, no skips), set for the lifetime of the object and
// restored afterwards.
#pragma once

#include "glyph_replay/driver.h"

#include <iterator>

namespace glyphReplay {

class TightUnpacking {
public:
    TightUnpacking() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            gl().glGetIntegerv(names[i], &saved[i]);
            if (saved[i] != tight[i]) gl().glPixelStorei(names[i], tight[i]);
        }
    }
    ~TightUnpacking() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (saved[i] != tight[i]) gl().glPixelStorei(names[i], saved[i]);
        }
    }
    TightUnpacking(const TightUnpacking&) = delete;
    TightUnpacking& operator=(const TightUnpacking&) = delete;

private:
    static constexpr GLenum names[] = {GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST,   GL_UNPACK_ROW_LENGTH,
                                       GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_ALIGNMENT};
    static constexpr GLint tight[] = {GL_FALSE, GL_FALSE, 0, 0, 0, 1};
    GLint saved[std::size(names)] = {};
};

}  // namespace glyphReplay
