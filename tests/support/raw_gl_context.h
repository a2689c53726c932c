// A GL context made with GLX directly, not through the layer, on a window or
// a pbuffer of the test display, for the tests that need a current context
// without the program's own window. Include after tests/support/gtest_xlib.h
// (or <gtest/gtest.h>): Xlib's macros clash with GoogleTest's names.
#pragma once

#include "platform/linux/libgl/glx.h"

#include <string>

namespace testing_support {

class RawGLContext {
public:
    enum class Surface { window, pbuffer };

    // A double-buffered RGB8 surface (with alpha on a pbuffer) of the size,
    // its context sharing display lists with `shareWith`. A window is mapped
    // before this returns.
    RawGLContext(Display* display, Surface surface, int width, int height, GLXContext shareWith = nullptr);
    ~RawGLContext();
    RawGLContext(const RawGLContext&) = delete;
    RawGLContext& operator=(const RawGLContext&) = delete;

    // Empty once the surface and context exist, else what failed.
    const std::string& failure() const { return failed; }
    bool makeCurrent() const;
    void release() const;

    Display* const display;
    GLXFBConfig config = nullptr;
    Window xWindow = 0;
    Colormap colormap = 0;
    GLXDrawable drawable = 0;  // the GLX window or the pbuffer
    GLXContext context = nullptr;

private:
    bool makeWindow(int width, int height);
    std::string failed;
    Surface surface;
};

}  // namespace testing_support
