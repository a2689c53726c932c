// What a new top-level X window tells the window manager: its title, its
// class, its owner, its icon, its size limits, its decorations and the
// protocols it takes part in (close, ping).
#pragma once

#include "platform/linux/handles.h"

namespace windowProperties {

void setAll(Display* connection, HWND window, LPCSTR title, int x, int y);

// The WM_DELETE_WINDOW protocol atom, the one a close box sends.
Atom deleteWindowAtom(Display* connection);
Atom protocolsAtom(Display* connection);

// Sends a window manager's ping back to the root window, as the protocol
// asks; false when the message is no ping.
bool answerPing(Display* connection, const XClientMessageEvent& event);

}  // namespace windowProperties
