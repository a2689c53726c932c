// A real double-buffered GL window for the window services, made with GLX
// directly: the services need only a current context and the global
// window's size and glyph fields, not the whole GLWindow::create.
#pragma once

#include <gtest/gtest.h>

#include "framework/gl_window.h"
#include "platform/linux/libgl/glx.h"

#include <vector>

class RawGLWindow {
public:
    // Opens the window, makes its context current and gives the global
    // window its size. False (with a test failure) when that is impossible.
    bool open(int width, int height) {
        display = sharedDisplay();
        if (!display) return fail("no X display");
        const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                                  GLX_RGBA_BIT, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                                  GLX_DOUBLEBUFFER, True, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        if (!configs || count == 0) return fail("no double-buffered RGB8 framebuffer config");
        const GLXFBConfig config = configs[0];
        XFree(configs);
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
        if (!visual) return fail("no visual for the config");
        const Window root = RootWindow(display, visual->screen);
        colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        XSetWindowAttributes settings{};
        settings.colormap = colormap;
        settings.event_mask = StructureNotifyMask;
        xWindow = XCreateWindow(display, root, 0, 0, unsigned(width), unsigned(height), 0, visual->depth,
                                InputOutput, visual->visual, CWColormap | CWEventMask, &settings);
        XFree(visual);
        XMapWindow(display, xWindow);
        for (XEvent event; XNextEvent(display, &event), event.type != MapNotify;) {
        }
        glxWindow = glXCreateWindow(display, config, xWindow, nullptr);
        context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
        if (!context) return fail("no GL context");
        if (!glXMakeContextCurrent(display, glxWindow, glxWindow, context)) return fail("context not made current");
        glViewport(0, 0, width, height);
        window.width = width;
        window.height = height;
        window.textModeList = 0;
        return true;
    }

    ~RawGLWindow() {
        if (!display) return;
        glXMakeContextCurrent(display, 0, 0, nullptr);
        if (context) glXDestroyContext(display, context);
        if (glxWindow) glXDestroyWindow(display, glxWindow);
        if (xWindow) XDestroyWindow(display, xWindow);
        if (colormap) XFreeColormap(display, colormap);
        XSync(display, False);
    }

    // The back buffer, RGBA, bottom row first.
    std::vector<unsigned char> readBack() const {
        std::vector<unsigned char> pixels(std::size_t(window.width) * window.height * 4);
        glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    Display* display = nullptr;
    Window xWindow = 0;
    Colormap colormap = 0;
    GLXWindow glxWindow = 0;
    GLXContext context = nullptr;

private:
    // One connection for the whole test program.
    static Display* sharedDisplay() {
        static Display* const connection = XOpenDisplay(nullptr);
        return connection;
    }

    bool fail(const char* why) {
        ADD_FAILURE() << why;
        return false;
    }
};
