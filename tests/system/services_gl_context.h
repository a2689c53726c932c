// A real double-buffered GL window for the window services, made with GLX
// directly: the services need only a current context and the global
// window's size and glyph fields, not the whole GLWindow::create.
#pragma once

#include <gtest/gtest.h>

#include "framework/gl_window.h"
#include "tests/support/raw_gl_context.h"

#include <memory>
#include <string>
#include <vector>

class RawGLWindow {
public:
    // Opens the window, makes its context current and gives the global
    // window its size. False (with a test failure) when that is impossible.
    bool open(int width, int height) {
        raw = std::make_unique<testing_support::RawGLContext>(
            sharedDisplay(), testing_support::RawGLContext::Surface::window, width, height);
        if (!raw->failure().empty()) return fail(raw->failure());
        if (!raw->makeCurrent()) return fail("context not made current");
        glViewport(0, 0, width, height);
        window.width = width;
        window.height = height;
        window.textModeList = 0;
        return true;
    }

    // The back buffer, RGBA, bottom row first.
    std::vector<unsigned char> readBack() const {
        std::vector<unsigned char> pixels(std::size_t(window.width) * window.height * 4);
        glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    // One connection for the whole test program.
    static Display* sharedDisplay() {
        static Display* const connection = XOpenDisplay(nullptr);
        return connection;
    }

    bool fail(const std::string& why) {
        ADD_FAILURE() << why;
        return false;
    }

    std::unique_ptr<testing_support::RawGLContext> raw;
};
