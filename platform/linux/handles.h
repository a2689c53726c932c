// What the layer's Win32/WGL handles point to, shared by its files. Nothing
// outside platform/ sees these definitions.
#pragma once

#include "platform/linux/libgl/glx.h"
#include "platform/win32_api/win32.h"

#include <string>

// The module: one per process, its address is the HINSTANCE.
struct HINSTANCE__ {
    int unused;
};

struct HWND__ {
    Window xWindow = 0;
    std::string className;
    WNDPROC windowProc = nullptr;
    HINSTANCE instance = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    Colormap colormap = 0;
    HDC ownDC = nullptr;  // the one device context GetDC hands out for this window
    HWND parent = nullptr;
    bool visible = false;             // mapped by ShowWindow
    bool mapped = false;              // mapped as the server last told (iconified or unmapped by others: false)
    bool destroying = false;          // DestroyWindow is under way
    bool destroyedElsewhere = false;  // another X client destroyed the X window
};

// A device context: a window's (drawable is its GLX window once a pixel
// format is set) or a pbuffer's.
struct HDC__ {
    HWND window = nullptr;  // null for a pbuffer's device context
    struct HPBUFFERARB__* pbuffer = nullptr;
    int pixelFormat = 0;  // 1-based, 0 until SetPixelFormat
    GLXFBConfig config = nullptr;
    GLXDrawable drawable = 0;
    HGDIOBJ selectedFont = nullptr;
    // A window's GL surface: a child of the window covering its client area,
    // made with the pixel format's visual (the window itself has the
    // default one).
    Window surfaceWindow = 0;
    Colormap surfaceColormap = 0;
};

// A pbuffer and the one device context it hands out.
struct HPBUFFERARB__ {
    GLXPbuffer glxPbuffer = 0;
    int pixelFormat = 0;
    GLXFBConfig config = nullptr;
    HDC__ dc;
    bool dcHandedOut = false;  // between wglGetPbufferDCARB and wglReleasePbufferDCARB
};

struct HGLRC__ {
    GLXContext glxContext = nullptr;
    GLXFBConfig config = nullptr;
    HDC dc = nullptr;          // the device context it was created for
    bool everCurrent = false;  // wglShareLists may only recreate a context never made current
};

// A GDI font: the request CreateFontA was given and the file fontconfig found.
struct HGDIOBJ__ {
    int height = 0;  // < 0: character (em) height, > 0: cell height, 0: default
    int weight = 0;  // FW_*, 0 for don't care
    bool italic = false;
    DWORD pitchAndFamily = 0;
    std::string faceName;
    std::string fontFile;
    int fontIndex = 0;
    int selections = 0;  // device contexts it is selected into
    bool stock = false;  // the default font of a fresh device context; never freed
};
