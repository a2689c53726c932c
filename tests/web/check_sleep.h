// Kernel32's Sleep, which the file calls' check uses to wait for the other
// programs writing one log (a Windows-only case): the web layer has no
// Sleep, so the check's web build brings its own.
#pragma once

#include "platform/win32_api/win32.h"

void WINAPI Sleep(DWORD milliseconds);
