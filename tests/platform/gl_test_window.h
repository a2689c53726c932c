// A window for the GL tests made straight with Xlib: the window layer's own
// calls are not needed to test pixel formats and contexts.
#pragma once

#include "platform/linux/handles.h"
#include "platform/linux/wgl/surfaces.h"
#include "platform/win32_api/wgl.h"
#include "platform/linux/x11/connection.h"

#include <cstring>
#include <memory>

namespace gltest {

inline PIXELFORMATDESCRIPTOR request(int colorBits, int alphaBits, int depthBits, int stencilBits,
                                     DWORD flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER) {
    PIXELFORMATDESCRIPTOR descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = flags;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = BYTE(colorBits);
    descriptor.cAlphaBits = BYTE(alphaBits);
    descriptor.cDepthBits = BYTE(depthBits);
    descriptor.cStencilBits = BYTE(stencilBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

// What the program asks for: 32 colour, 8 alpha, 24 depth, 8 stencil bits.
inline PIXELFORMATDESCRIPTOR systemRequest() { return request(32, 8, 24, 8); }

class TestWindow {
public:
    explicit TestWindow(int width = 64, int height = 48) {
        Display* display = x11::display();
        XSetWindowAttributes attributes = {};
        attributes.event_mask = KeyPressMask | ExposureMask;
        window.xWindow = XCreateWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width), unsigned(height), 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &attributes);
        XMapWindow(display, window.xWindow);
        XSync(display, False);
        window.clientWidth = width;
        window.clientHeight = height;
        dc.window = &window;
        window.ownDC = &dc;
    }
    ~TestWindow() {
        surfaces::release(&dc);
        XDestroyWindow(x11::display(), window.xWindow);
        XSync(x11::display(), False);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // Sets the format the program's request chooses; false if any step fails.
    bool setSystemFormat() {
        const PIXELFORMATDESCRIPTOR descriptor = systemRequest();
        const int format = ChoosePixelFormat(&dc, &descriptor);
        return format != 0 && SetPixelFormat(&dc, format, &descriptor);
    }

    HWND__ window;
    HDC__ dc;
};

// A context that is deleted with the test, whatever the test did with it.
struct ContextDeleter {
    void operator()(HGLRC__* context) const { wglDeleteContext(context); }
};
typedef std::unique_ptr<HGLRC__, ContextDeleter> Context;

}  // namespace gltest
