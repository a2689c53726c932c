// The message queue and the browser's input events that feed it.
#pragma once

#include "platform/win32_api/win32.h"

namespace messages {

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Key, mouse and focus events of the canvas become the window's messages.
void startInput(HWND window);
void stopInput();
void focusCanvas();

}  // namespace messages

namespace windows {

// The one window, or null.
HWND current();

}  // namespace windows
