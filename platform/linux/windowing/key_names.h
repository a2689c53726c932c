// The keys' places on the keyboard, found by their XKB key names ("AC01",
// "UP", "RCTL"), whatever key codes the server's keycode set (evdev,
// xfree86, ...) gives them.
#pragma once

#include <X11/Xlib.h>

namespace keyNames {

// The set-1 scan code of the key with this X key code, as Windows puts it
// in a key message: 0x100 added for the keys sent with the E0 prefix (the
// cluster between the main block and the keypad, the right-hand modifiers),
// 0 for a key outside the standard keyboard's.
int scanCodeAt(Display* connection, unsigned keycode);

// The keyboard's mapping has changed: its names are read again when next
// asked.
void forget();

}  // namespace keyNames
