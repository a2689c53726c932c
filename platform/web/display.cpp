// The fullscreen path, which this program never takes: a page cannot
// change the display mode, the cursor stays, and a message box is the
// browser's own dialog (a question is answered no).
#include "platform/win32_api/win32.h"

#include <cstdio>

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* devMode, DWORD) {
    return devMode ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
}

int WINAPI ShowCursor(BOOL show) { return show ? 0 : -1; }

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    std::printf("%s: %s\n", caption ? caption : "", text ? text : "");
    return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
}
