// SetPixelFormat on a window's device context. The window was made with the
// screen's default visual, and an X window's visual cannot change, so the GL
// surface is a child window with the format's visual over the client area.
// The child selects no input: key and pointer events go on to the window.
#include "platform/linux/handles.h"
#include "platform/linux/last_error.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/wgl/contexts.h"
#include "platform/linux/wgl/drawables.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "platform/linux/wgl/surfaces.h"
#include "platform/linux/windowing/windows.h"
#include "platform/linux/x11/foreign_destroys.h"
#include "platform/linux/x11/server_calls.h"

#include <algorithm>

namespace {

struct Surface {
    Window child = 0;
    Colormap colormap = 0;
    GLXWindow glxWindow = 0;
};

void destroySurface(Display* display, const Surface& surface) {
    if (surface.glxWindow) {
        drawables::destroyed(surface.glxWindow);
        x11::callServer([&] { glXDestroyWindow(display, surface.glxWindow); });
    }
    if (x11::lost()) return;  // the server took everything with it
    if (surface.child) XDestroyWindow(display, surface.child);
    if (surface.colormap) XFreeColormap(display, surface.colormap);
}

// The child window with the visual, and its GLX window.
bool createSurfaceWindow(Display* display, HWND window, GLXFBConfig config, const XVisualInfo& visual,
                         Surface& surface) {
    x11::ErrorTrap trap;
    surface.colormap = XCreateColormap(display, window->xWindow, visual.visual, AllocNone);
    XSetWindowAttributes attributes = {};
    attributes.colormap = surface.colormap;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    attributes.event_mask = 0;
    surface.child = XCreateWindow(display, window->xWindow, 0, 0, unsigned(std::max(1, window->clientWidth)),
                                  unsigned(std::max(1, window->clientHeight)), 0, visual.depth, InputOutput,
                                  visual.visual, CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    if (trap.failed()) return false;
    XMapWindow(display, surface.child);
    surface.glxWindow = glXCreateWindow(display, config, surface.child, nullptr);
    return !trap.failed() && surface.glxWindow != 0;
}

// The visual is freed whether or not the server stays.
bool createSurface(Display* display, HWND window, GLXFBConfig config, Surface& surface) {
    XVisualInfo* volatile visual = nullptr;
    bool made = false;
    x11::callServer([&] {
        visual = glXGetVisualFromFBConfig(display, config);
        // A server lost meanwhile leaves the visual without its description.
        if (visual && visual->visual && !x11::lost())
            made = createSurfaceWindow(display, window, config, *visual, surface);
    });
    if (visual) XFree(visual);
    return made && !x11::lost();
}

}  // namespace

BOOL WINAPI SetPixelFormat(HDC dc, int number, const PIXELFORMATDESCRIPTOR*) {
    if (seams::callFails("SetPixelFormat")) return FALSE;
    // A window's pixel format is set once and for all.
    if (!dc || !dc->window) return failWith(ERROR_INVALID_HANDLE, FALSE);
    if (dc->pixelFormat != 0) return failWith(ERROR_INVALID_PIXEL_FORMAT, FALSE);
    const pixelFormats::PixelFormat* format = pixelFormats::find(number);
    Display* display = x11::display();
    if (!format || !format->window) return failWith(ERROR_INVALID_PIXEL_FORMAT, FALSE);
    if (!display || !dc->window->xWindow) return failWith(ERROR_INVALID_HANDLE, FALSE);
    Surface surface;
    if (!createSurface(display, dc->window, format->config, surface)) {
        x11::callServer([&] {
            x11::ErrorTrap trap;
            destroySurface(display, surface);
        });
        return failWith(ERROR_NO_SYSTEM_RESOURCES, FALSE);
    }
    dc->pixelFormat = number;
    dc->config = format->config;
    dc->drawable = surface.glxWindow;
    drawables::made(surface.glxWindow);
    dc->surfaceWindow = surface.child;
    dc->surfaceColormap = surface.colormap;
    x11::watchForDestroy(dc->window->xWindow, surface.child);
    return TRUE;
}

namespace surfaces {

void release(HDC dc) {
    if (!dc || !dc->window || !dc->surfaceWindow) return;
    contexts::releaseIfCurrentOn(dc);
    if (Display* display = x11::display()) {
        x11::callServer([&] {
            x11::ErrorTrap trap;
            destroySurface(display, Surface{dc->surfaceWindow, dc->surfaceColormap, dc->drawable});
        });
    }
    dc->pixelFormat = 0;
    dc->config = nullptr;
    dc->drawable = 0;
    dc->surfaceWindow = 0;
    dc->surfaceColormap = 0;
}

void lost(HDC dc) {
    contexts::releaseIfCurrentOn(dc);
    drawables::destroyed(dc->drawable);
}

namespace {

// The windows tell WGL when their surfaces go.
const bool kept = (windows::keepSurfacesWith({lost, release}), true);

}  // namespace

}  // namespace surfaces
