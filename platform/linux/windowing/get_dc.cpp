// A window's device context. Every window has exactly one, made on the first
// GetDC and kept until DestroyWindow, so the pixel format set on it is the
// window's, as on Windows. Releasing it gives nothing up.
#include "platform/linux/seams/seams.h"
#include "platform/linux/windowing/windows.h"

HDC WINAPI GetDC(HWND window) {
    if (seams::callFails("GetDC")) return nullptr;
    if (!windows::isLive(window)) return nullptr;
    if (!window->ownDC) {
        window->ownDC = new HDC__;
        window->ownDC->window = window;
    }
    return window->ownDC;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    seams::stallCall("ReleaseDC");
    if (seams::callFails("ReleaseDC")) return 0;
    if (!dc || !windows::isLive(window) || window->ownDC != dc) return 0;
    return 1;
}
