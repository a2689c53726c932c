/*
 * Starts WinMain from a standard main and returns its exit code.
 */
#include "platform/win32.h"

int main() { return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW); }
