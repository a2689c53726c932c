// The program's module handle, the stock icon and cursor, and the process's
// id. Nothing here loads a resource: the handles only need to be distinct
// and non-null.
#include "platform/linux/handles.h"

#include <unistd.h>

struct HICON__ {
    int unused;
};

struct HCURSOR__ {
    int unused;
};

namespace {

HINSTANCE__ programModule;
HICON__ stockIcon;
HCURSOR__ stockCursor;

}  // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    // Only the program itself is a module here; no library is found by name.
    return moduleName ? nullptr : &programModule;
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return &stockIcon; }

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return &stockCursor; }

DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
