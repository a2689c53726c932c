// Kernel32's Sleep, which the file calls' check uses to wait for the other
// programs writing one log: neither the web layer nor the Linux layer has
// Sleep, so the check's web and Linux builds bring their own
// (check_sleep.cpp here, tests/windows/check_sleep_linux.cpp).
#pragma once

#include "platform/win32_api/win32.h"

void WINAPI Sleep(DWORD milliseconds);
