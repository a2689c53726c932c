// ChangeDisplaySettingsA, on the fullscreen path only. The display mode is
// never changed: a request for the mode the screen already has succeeds, any
// other fails.
#include "platform/linux/handles.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/x11/server_calls.h"

namespace {

int bitsPerPixelOf(Display* connection, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(connection, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats) XFree(formats);
    return bits;
}

bool isCurrentMode(Display* connection, const DEVMODEA& mode) {
    const int screen = DefaultScreen(connection);
    if ((mode.dmFields & DM_PELSWIDTH) && mode.dmPelsWidth != DWORD(DisplayWidth(connection, screen))) return false;
    if ((mode.dmFields & DM_PELSHEIGHT) && mode.dmPelsHeight != DWORD(DisplayHeight(connection, screen))) return false;
    if (mode.dmFields & DM_BITSPERPEL) {
        const int depth = DefaultDepth(connection, screen);
        const DWORD bits = mode.dmBitsPerPel;
        if (bits != DWORD(depth) && bits != DWORD(bitsPerPixelOf(connection, depth))) return false;
    }
    return true;
}

}  // namespace

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* devMode, DWORD) {
    if (seams::callFails("ChangeDisplaySettingsA")) return DISP_CHANGE_FAILED;
    if (!devMode) return DISP_CHANGE_SUCCESSFUL;  // back to the mode we never left
    Display* connection = x11::display();
    if (!connection) return DISP_CHANGE_FAILED;
    bool current = false;
    if (!x11::callServer([&] { current = isCurrentMode(connection, *devMode); })) return DISP_CHANGE_FAILED;
    return current ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}
