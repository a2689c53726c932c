// Keys: X keysyms as Windows virtual-key codes, and X key events as the key
// messages Windows would post for them.
#pragma once

#include "platform/linux/handles.h"

namespace keyboard {

// The virtual-key code of the key that produces this keysym on a US
// layout, in 1..255, or 0 when Windows has no code for it. Modifiers give
// the generic codes (VK_SHIFT, VK_CONTROL, VK_MENU).
int virtualKeyFor(KeySym keysym);
// The same, but modifiers give their left or right code (VK_LSHIFT, ...).
int sidedVirtualKeyFor(KeySym keysym);

// The keysym that names the key of this event: the unshifted one, except
// on the keypad, where Num Lock decides between digits and arrows.
KeySym keysymOf(XKeyEvent& event);

// The key message for an X key event, or false when the key has no code.
// A key whose keysym has none (a Cyrillic letter, say) takes the code of
// its position on a US layout.
// A press of a key that is already down is an auto-repeat: WM_KEYDOWN again
// with the previous-state bit set. Keys pressed with Alt and F10 give the
// system-key messages, as on Windows. `character` gets what a key-down
// types (0 for none, and for a key-up).
bool keyMessage(XKeyEvent& event, MSG* message, unsigned char* character);

// Forgets keys that went up while another window had the keyboard.
void forgetReleasedKeys(Display* connection);

}  // namespace keyboard
