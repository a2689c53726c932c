// The window both drop-in test programs draw in: a visible popup of its own
// class with an RGBA, double-buffered pixel format chosen as an old program
// would.
#pragma once

#include <windows.h>

inline HDC openDropinWindow(const char* name, int size, BYTE depthBits) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(name, name, WS_POPUP | WS_VISIBLE, 0, 0, size, size, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cAlphaBits = 8;
    format.cDepthBits = depthBits;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
    return dc;
}
