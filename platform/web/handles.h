// What the web layer's Win32/WGL handles point to, shared by its files.
// Nothing outside platform/web/ sees these definitions.
#pragma once

#include "platform/win32_api/win32.h"

#include <string>

namespace fixed_function {
struct Context;
}

struct HINSTANCE__ {
    int unused;
};

// The one window: bookkeeping on the page's canvas.
struct HWND__ {
    int clientWidth = 0;  // the canvas's size
    int clientHeight = 0;
    std::string className;
    WNDPROC windowProc = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    bool visible = false;
    HDC ownDC = nullptr;
};

// A device context: a window's (drawn into a framebuffer object the size of
// its client area, shown on the canvas by SwapBuffers) or a pbuffer's.
struct HDC__ {
    HWND window = nullptr;
    struct HPBUFFERARB__* pbuffer = nullptr;
    int pixelFormat = 0;  // 1-based, 0 until SetPixelFormat
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    unsigned depthStencilBuffer = 0;
    int width = 0;
    int height = 0;
    HGDIOBJ selectedFont = nullptr;
};

struct HPBUFFERARB__ {
    int pixelFormat = 0;
    HDC__ dc;
    bool dcHandedOut = false;
};

struct HGLRC__ {
    fixed_function::Context* context = nullptr;
    HDC dc = nullptr;
};

// A GDI font: the request CreateFontA was given.
struct HGDIOBJ__ {
    int height = 0;
    int weight = 0;
    std::string faceName;
    bool stock = false;
};

struct HICON__ {
    int unused;
};
struct HCURSOR__ {
    int unused;
};
