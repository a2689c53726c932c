// WGL_ARB_pbuffer over GLX pbuffers.
#include "platform/linux/handles.h"
#include "platform/linux/last_error.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/wgl/contexts.h"
#include "platform/linux/wgl/drawables.h"
#include "platform/linux/wgl/handle_registry.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "platform/win32_api/wgl_arb.h"
#include "platform/linux/x11/server_calls.h"

#include <algorithm>

namespace {

// Creates, hands out, queries and destroys off-screen drawables. wglCreatePbufferARB checks the
// request, makes the GLX pbuffer and fills a registry record that embeds its own device context;
// the other entry points accept a handle only while this registry holds it as live. Destruction
// lets go of a current context first, then gives up the drawable, and retires the record last.
handleRegistry::Registry<HPBUFFERARB__>& pbufferRecords() {
    static handleRegistry::Registry<HPBUFFERARB__> records;
    return records;
}

bool isLive(HPBUFFERARB pbuffer) { return pbufferRecords().isLive(pbuffer); }

// Reads wglCreatePbufferARB's list; WGL_PBUFFER_LARGEST_ARB is the only
// attribute it takes.
bool readLargest(const int* attributes, bool& largest) {
    largest = false;
    // The list is name and value pairs ended by a zero name, and a null list counts as empty.
    // {WGL_PBUFFER_LARGEST_ARB, 1, 0} sets largest; if the name is repeated, the last value wins.
    for (const int* item = attributes; item && item[0] != 0; item += 2) {
        if (item[0] != WGL_PBUFFER_LARGEST_ARB) return false;
        largest = item[1] != 0;
    }
    return true;
}

// Whether the size fits the format's limits, after shrinking it to them
// when the largest available pbuffer was asked for.
bool fitSize(const pixelFormats::PixelFormat& format, bool largest, int& width, int& height) {
    const int maxWidth = format.maxPbufferWidth;
    const int maxHeight = format.maxPbufferHeight;
    // A limit of 0, which is also what a failed attribute read leaves, counts as no limit, and
    // both must be positive for either to apply.
    const bool limited = maxWidth > 0 && maxHeight > 0;
    if (!limited || (width <= maxWidth && height <= maxHeight)) return true;
    if (!largest) return false;
    // Each side is clamped on its own, so the proportions can change: with limits of 4096 by 4096,
    // 8192 by 1024 becomes 4096 by 1024.
    width = std::min(width, maxWidth);
    height = std::min(height, maxHeight);
    return true;
}

GLXPbuffer createGLXPbuffer(GLXFBConfig config, int width, int height, bool largest) {
    Display* display = x11::display();
    if (!display) return 0;
    const int attributes[] = {GLX_PBUFFER_WIDTH,
                              width,
                              GLX_PBUFFER_HEIGHT,
                              height,
                              GLX_LARGEST_PBUFFER,
                              largest ? True : False,
                              GLX_PRESERVED_CONTENTS,
                              True,
                              None};
    x11::ErrorTrap trap;
    GLXPbuffer created = 0;
    if (!x11::callServer([&] { created = glXCreatePbuffer(display, config, attributes); })) return 0;
    // GLX can return an id for a pbuffer the server refused, since X errors arrive separately from
    // the call. The id counts only once the trap has seen no error.
    if (trap.failed()) {
        if (created) x11::callServer([&] { glXDestroyPbuffer(display, created); });
        return 0;
    }
    return created;
}

unsigned int drawableSize(GLXDrawable drawable, int which) {
    unsigned int value = 0;
    if (Display* display = x11::display()) {
        x11::ErrorTrap trap;
        // A value written before an error was noticed is dropped, so a failed query reads as 0.
        if (!x11::callServer([&] { glXQueryDrawable(display, drawable, which, &value); }) || trap.failed()) value = 0;
    }
    return value;
}

}  // namespace

HPBUFFERARB WINAPI wglCreatePbufferARB(HDC dc, int number, int width, int height, const int* attributes) {
    if (seams::callFails("wglCreatePbufferARB")) return nullptr;
    const pixelFormats::PixelFormat* format = pixelFormats::find(number);
    bool largest = false;
    if (!dc) return failWith(ERROR_DC_NOT_FOUND, HPBUFFERARB(nullptr));
    if (!format || !format->pbuffer) return failWith(ERROR_INVALID_PIXEL_FORMAT, HPBUFFERARB(nullptr));
    if (width <= 0 || height <= 0 || !readLargest(attributes, largest))
        return failWith(ERROR_INVALID_DATA, HPBUFFERARB(nullptr));
    // Changes width and height in place, so the pbuffer below is asked for at the clamped size.
    if (!fitSize(*format, largest, width, height)) return failWith(ERROR_NO_SYSTEM_RESOURCES, HPBUFFERARB(nullptr));
    const GLXPbuffer created = createGLXPbuffer(format->config, width, height, largest);
    if (!created) return failWith(ERROR_NO_SYSTEM_RESOURCES, HPBUFFERARB(nullptr));
    HPBUFFERARB pbuffer = pbufferRecords().make();
    pbuffer->glxPbuffer = created;
    pbuffer->pixelFormat = number;
    pbuffer->config = format->config;
    pbuffer->dc.pbuffer = pbuffer;
    // With its format already set, SetPixelFormat refuses this device context.
    pbuffer->dc.pixelFormat = number;
    pbuffer->dc.config = format->config;
    pbuffer->dc.drawable = created;
    drawables::made(created);
    return pbuffer;
}

HDC WINAPI wglGetPbufferDCARB(HPBUFFERARB pbuffer) {
    if (seams::callFails("wglGetPbufferDCARB")) return nullptr;
    if (!isLive(pbuffer)) return failWith(ERROR_INVALID_HANDLE, HDC(nullptr));
    pbuffer->dcHandedOut = true;
    return &pbuffer->dc;
}

int WINAPI wglReleasePbufferDCARB(HPBUFFERARB pbuffer, HDC dc) {
    if (seams::callFails("wglReleasePbufferDCARB")) return 0;
    if (!isLive(pbuffer)) return failWith(ERROR_INVALID_HANDLE, 0);
    // Hand-outs are a flag, not a count: after two wglGetPbufferDCARB calls one release succeeds
    // and the next fails.
    if (dc != &pbuffer->dc || !pbuffer->dcHandedOut) return failWith(ERROR_DC_NOT_FOUND, 0);
    pbuffer->dcHandedOut = false;
    return 1;
}

BOOL WINAPI wglDestroyPbufferARB(HPBUFFERARB pbuffer) {
    if (seams::callFails("wglDestroyPbufferARB")) return FALSE;
    if (!isLive(pbuffer)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    // Must come before retire, which empties the record that holds this device context.
    contexts::releaseIfCurrentOn(&pbuffer->dc);
    if (Display* display = x11::display()) {
        x11::ErrorTrap trap;
        drawables::destroyed(pbuffer->glxPbuffer);
        x11::callServer([&] { glXDestroyPbuffer(display, pbuffer->glxPbuffer); });
    }
    // Reached even without a display, so the handle is dead afterwards although the call returns
    // FALSE for a lost server.
    pbufferRecords().retire(pbuffer);
    return x11::lost() ? FALSE : TRUE;
}

BOOL WINAPI wglQueryPbufferARB(HPBUFFERARB pbuffer, int attribute, int* value) {
    if (seams::callFails("wglQueryPbufferARB")) return FALSE;
    if (!isLive(pbuffer)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    if (!value) return failWith(ERROR_INVALID_DATA, FALSE);
    switch (attribute) {
    // The size comes from the drawable, since GLX_LARGEST_PBUFFER allows a smaller pbuffer than
    // requested.
    case WGL_PBUFFER_WIDTH_ARB:
        *value = int(drawableSize(pbuffer->glxPbuffer, GLX_WIDTH));
        return TRUE;
    case WGL_PBUFFER_HEIGHT_ARB:
        *value = int(drawableSize(pbuffer->glxPbuffer, GLX_HEIGHT));
        return TRUE;
    // GLX keeps a pbuffer's contents; nothing here changes display modes.
    case WGL_PBUFFER_LOST_ARB:
        *value = FALSE;
        return TRUE;
    default:
        return failWith(ERROR_INVALID_DATA, FALSE);
    }
}
