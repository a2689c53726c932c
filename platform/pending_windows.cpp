// Stand-ins until the window layer lands: every call fails.
#include "platform/objects.h"

HMODULE WINAPI GetModuleHandleA(LPCSTR) { return nullptr; }
// Zero is no valid class atom, so a caller that checks the result can stop before it tries to
// create a window.
ATOM WINAPI RegisterClassA(const WNDCLASSA*) { return 0; }
BOOL WINAPI UnregisterClassA(LPCSTR, HINSTANCE) { return FALSE; }
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }
BOOL WINAPI AdjustWindowRectEx(RECT*, DWORD, BOOL, DWORD) { return FALSE; }
HWND WINAPI CreateWindowExA(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID) {
    return nullptr;
}
BOOL WINAPI DestroyWindow(HWND) { return FALSE; }
BOOL WINAPI ShowWindow(HWND, int) { return FALSE; }
BOOL WINAPI SetForegroundWindow(HWND) { return FALSE; }
HWND WINAPI SetFocus(HWND) { return nullptr; }
// FALSE also means an empty queue, so a message loop sees no error here, only that nothing has
// arrived; the message structure is left unwritten.
BOOL WINAPI PeekMessageA(MSG*, HWND, UINT, UINT, UINT) { return FALSE; }
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }
LRESULT WINAPI DispatchMessageA(const MSG*) { return 0; }
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }
void WINAPI PostQuitMessage(int) {}
BOOL WINAPI PostMessageA(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
SHORT WINAPI GetAsyncKeyState(int) { return 0; }
BOOL WINAPI GetCursorPos(POINT*) { return FALSE; }
// Zero would be DISP_CHANGE_SUCCESSFUL, so failure needs this nonzero value, unlike the calls
// around it.
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA*, DWORD) { return -1; }
int WINAPI ShowCursor(BOOL) { return 0; }
// No button has the id zero, so a question is answered neither yes nor no.
int WINAPI MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { return 0; }
HDC WINAPI GetDC(HWND) { return nullptr; }
int WINAPI ReleaseDC(HWND, HDC) { return 0; }
