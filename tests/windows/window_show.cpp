// Minimises or restores the program's window from another process, as a
// click on its taskbar button does, or asks it to close, as its taskbar
// menu does: window_show minimise|restore|close. Exits 0 once the window is
// in that state (or the close is posted), 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool minimise = argc == 2 && std::strcmp(argv[1], "minimise") == 0;
    const bool restore = argc == 2 && std::strcmp(argv[1], "restore") == 0;
    const bool close = argc == 2 && std::strcmp(argv[1], "close") == 0;
    if (!minimise && !restore && !close) {
        std::fprintf(stderr, "usage: window_show minimise|restore|close\n");
        return 2;
    }
    HWND window = FindWindowA("OpenGL", nullptr);
    if (!window) {
        std::fprintf(stderr, "window_show: no window of the class OpenGL\n");
        return 1;
    }
    if (close) return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
    ShowWindow(window, minimise ? SW_MINIMIZE : SW_RESTORE);
    if (bool(IsIconic(window)) != minimise) {
        std::fprintf(stderr, "window_show: the window is %s\n", IsIconic(window) ? "minimised" : "not minimised");
        return 1;
    }
    return 0;
}
