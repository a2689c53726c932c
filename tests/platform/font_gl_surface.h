// A window-sized GL surface for the font tests: an X window with a GLX
// context of its own made current, set up for text the way the program's
// text mode does it (one unit per pixel, y down, origin at the top left).
#pragma once

#include "tests/support/gtest_xlib.h"

#include "platform/linux/handles.h"
#include "platform/win32_api/opengl.h"
#include "platform/linux/x11/connection.h"

#include <vector>

class FontGLSurface {
public:
    static constexpr int width = 320;
    static constexpr int height = 240;

    FontGLSurface() {
        display = x11::display();
        if (!display) return;
        const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                                  GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                                  GLX_BLUE_SIZE, 8, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        if (!configs || count == 0) return;
        config = configs[0];
        XFree(configs);
        createWindow();
        context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
        if (context) current = glXMakeContextCurrent(display, glxWindow, glxWindow, context);
        if (current) setUpTextProjection();
    }

    ~FontGLSurface() {
        if (!display) return;
        glXMakeContextCurrent(display, None, None, nullptr);
        if (context) glXDestroyContext(display, context);
        if (glxWindow) glXDestroyWindow(display, glxWindow);
        if (window) XDestroyWindow(display, window);
        if (colormap) XFreeColormap(display, colormap);
        XSync(display, False);
    }

    FontGLSurface(const FontGLSurface&) = delete;
    FontGLSurface& operator=(const FontGLSurface&) = delete;

    bool ready() const { return current; }
    void release() { glXMakeContextCurrent(display, None, None, nullptr); }
    void makeCurrent() { glXMakeContextCurrent(display, glxWindow, glxWindow, context); }

    void clear() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Lit pixels of the back buffer, top row first: lit(x, y) with y
    // counted from the top edge, as text mode addresses the window.
    struct Image {
        std::vector<unsigned char> red;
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

    float rasterX() {
        GLfloat position[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }

private:
    void createWindow() {
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
        if (!visual) return;
        const Window root = RootWindow(display, visual->screen);
        colormap = XCreateColormap(display, root, visual->visual, AllocNone);
        XSetWindowAttributes settings{};
        settings.colormap = colormap;
        settings.border_pixel = 0;
        window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput, visual->visual,
                               CWColormap | CWBorderPixel, &settings);
        XFree(visual);
        XMapWindow(display, window);
        glxWindow = glXCreateWindow(display, config, window, nullptr);
        XSync(display, False);
    }

    void setUpTextProjection() {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 1, 1, 1);
    }

    Display* display = nullptr;
    GLXFBConfig config = nullptr;
    Colormap colormap = 0;
    Window window = 0;
    GLXWindow glxWindow = 0;
    GLXContext context = nullptr;
    bool current = false;
};
