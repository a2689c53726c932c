// A window-sized GL surface for the font tests: an X window with a GLX
// context of its own made current, set up for text the way the program's
// text mode does it (one unit per pixel, y down, origin at the top left).
#pragma once

#include "tests/support/gtest_xlib.h"

#include "platform/linux/handles.h"
#include "platform/win32_api/opengl.h"
#include "platform/linux/x11/connection.h"
#include "tests/support/raw_gl_context.h"

#include <vector>

class FontGLSurface {
public:
    static constexpr int width = 320;
    static constexpr int height = 240;

    FontGLSurface() : raw(x11::display(), testing_support::RawGLContext::Surface::window, width, height) {
        current = raw.makeCurrent();
        if (current) setUpTextProjection();
    }

    FontGLSurface(const FontGLSurface&) = delete;
    FontGLSurface& operator=(const FontGLSurface&) = delete;

    bool ready() const { return current; }
    void release() { raw.release(); }
    void makeCurrent() { raw.makeCurrent(); }

    void clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Lit pixels of the back buffer, top row first: lit(x, y) with y
    // counted from the top edge, as text mode addresses the window.
    struct Image {
        std::vector<unsigned char> red;
        // GL returns the bottom row first, so y = 0 reads row 239 of the data. Values from 128 up
        // count as lit.
        bool lit(int x, int y) const { return red[static_cast<std::size_t>(height - 1 - y) * width + x] > 127; }
    };
    Image read() {
        glFinish();
        Image image;
        image.red.resize(static_cast<std::size_t>(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, image.red.data());
        return image;
    }

    // The raster position is kept in window coordinates, which equal text coordinates in x because
    // one unit is one pixel.
    float rasterX() {
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }

private:
    void setUpTextProjection() {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Passing height as the bottom and 0 as the top turns y downwards: text at y = 28 lands
        // 212 pixels above the lower edge.
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
    }

    testing_support::RawGLContext raw;
    bool current = false;
};
