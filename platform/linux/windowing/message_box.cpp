// MessageBoxA, on the fullscreen path only: the message is written to
// standard error and answered without asking.
#include "platform/linux/seams/seams.h"
#include "platform/win32_api/win32.h"

#include <cstdio>

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text ? text : "");
    if (const int answer = seams::messageBoxAnswer()) return answer;
    const UINT buttonsMask = 0x0F;
    return (type & buttonsMask) == MB_YESNO ? IDNO : IDOK;
}
