// The program's module handle and the stock icon and cursor: handles that
// only need to be distinct and non-null.
#include "platform/web/handles.h"

namespace {

HINSTANCE__ programModule;
HICON__ stockIcon;
HCURSOR__ stockCursor;

}  // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) { return moduleName ? nullptr : &programModule; }
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return &stockIcon; }
HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return &stockCursor; }
// One page, one process.
DWORD WINAPI GetCurrentProcessId() { return 1; }
