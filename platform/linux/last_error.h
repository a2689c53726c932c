// A failing Win32 or WGL call of the layer leaves the thread's last error
// (GetLastError) as Windows would: `return failWith(ERROR_INVALID_HANDLE, FALSE);`.
#pragma once

#include "platform/win32_api/win32.h"

template <typename Result>
Result failWith(DWORD errorCode, Result result) {
    SetLastError(errorCode);
    return result;
}
