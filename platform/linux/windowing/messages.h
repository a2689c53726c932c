// The thread's message queue: messages posted by the program and those made
// from X events, taken in the order they arrived.
#pragma once

#include "platform/linux/handles.h"

namespace messages {

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT cursor);
// A key message made from an X event, with the character a key-down types
// (0 for none).
void postKey(const MSG& message, unsigned char character);
// Puts a message before every other one (TranslateMessage's characters).
void postFirst(const MSG& message);
// Whether a message of this kind waits in the queue, for any window.
bool holds(UINT message);
// Drops every queued message for a window that is going away.
void dropWindow(HWND window);
// The first message PeekMessageA's filter lets through, into msg when it is
// not null; taken off the queue when remove is true.
bool take(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
// The character of the key-down taken last, when `keyDown` is that message;
// 0 otherwise.
unsigned char characterOf(const MSG& keyDown);

}  // namespace messages
