// SwapBuffers: gdi32's, but a frame for a minimised window waits first until
// the window has messages or is shown again, as the Linux layer waits out an
// unmapped window. Nothing drawn for a minimised window is seen, and the
// frame loop would otherwise keep a core busy.
#include "platform/windows/interposition.h"

namespace {

using SwapBuffersFunction = BOOL(WINAPI*)(HDC);

SwapBuffersFunction gdi32SwapBuffers() {
    static const SwapBuffersFunction swap = [] {
        HMODULE gdi32 = GetModuleHandleA("gdi32.dll");
        if (!gdi32) gdi32 = LoadLibraryA("gdi32.dll");
        // Through void(*)(), the generic function type, so the cast is not flagged.
        return reinterpret_cast<SwapBuffersFunction>(
            reinterpret_cast<void (*)()>(gdi32 ? GetProcAddress(gdi32, "SwapBuffers") : nullptr));
    }();
    return swap;
}

// A message in the queue is the program's to take (a restore, a key, a
// close, a quit), so the wait ends with it. The peek also delivers the
// messages other threads send, a restore among them, before the window is
// looked at again.
void waitWhileMinimised(HWND window) {
    while (IsIconic(window)) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) return;
        if (!IsIconic(window)) return;
        WaitMessage();
    }
}

}  // namespace

BOOL WINAPI SwapBuffers(HDC dc) {
    if (HWND window = WindowFromDC(dc)) waitWhileMinimised(window);
    const SwapBuffersFunction swap = gdi32SwapBuffers();
    return swap ? swap(dc) : FALSE;
}
