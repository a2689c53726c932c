// Whether anyone can see a window. A window the program shows but the
// server has unmapped (iconified by a window manager, unmapped by another
// client) presents nothing, so the frames drawn for it are waited out in
// SwapBuffers instead of burning the processor.
#pragma once

#include "platform/linux/handles.h"

namespace windowVisibility {

// True while the window and all its parents are shown by the program and
// one of them is not mapped on the server. A window the program hid itself
// is never waited for: only the program could show it again.
bool unseen(HWND window);

// Returns at once unless the window is unseen; then waits, taking X events
// as PeekMessageA does, until it is seen again or the run is asked to end:
// a closing signal, a close request, the window destroyed by another client,
// the server lost, or a quit message already posted.
void waitUntilSeen(HWND window);

}  // namespace windowVisibility
