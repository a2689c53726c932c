// The registered window classes, shared by the window code.
#pragma once

#include "platform/win32_api/win32.h"

#include <string>

namespace windowClasses {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC windowProc = nullptr;
    HINSTANCE instance = nullptr;
    int liveWindows = 0;
};

// The class registered under this name (or atom), or null.
WindowClass* find(LPCSTR name);

}  // namespace windowClasses
