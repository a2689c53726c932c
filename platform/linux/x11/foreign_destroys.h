// Any other X client may destroy one of the program's windows, and with it
// the windows inside it, at any moment. The program's and the GL driver's
// requests on them that are under way or follow then fail with BadWindow or
// BadDrawable: those errors are the echo of the destroy, noted for the
// window and not reported as faults.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

// `inside` is `window` itself or a window inside it that goes with it.
void watchForDestroy(Window window, Window inside);
// The window is being destroyed by the program itself.
void forgetWindow(Window window);
// An error has named the window, or one inside it, as gone.
bool destroyedByAnother(Window window);

// Called for each protocol error: true when it is such an echo.
bool noteForeignDestroy(const XErrorEvent& error);

}  // namespace x11
