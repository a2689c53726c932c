// What a new top-level X window tells the window manager: its title, its
// class, its size limits, its decorations and the close protocol.
#pragma once

#include "platform/objects.h"

namespace windowProperties {

void setAll(Display* connection, HWND window, LPCSTR title, int x, int y);

// The WM_DELETE_WINDOW protocol atom, the one a close box sends.
Atom deleteWindowAtom(Display* connection);
Atom protocolsAtom(Display* connection);

}  // namespace windowProperties
