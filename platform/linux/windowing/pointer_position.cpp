/*
 * Keeps one pointer position in root-window coordinates, overwritten by each note and read back
 * through lastKnown.
 */
#include "platform/linux/windowing/pointer_position.h"

namespace pointerPosition {

namespace {

struct Position {
    // Tells a pointer really at (0, 0) from none noted yet; once true, it never goes back.
    bool known = false;
    int x = 0;
    int y = 0;
};

Position position;

}  // namespace

void note(int rootX, int rootY) { position = Position{true, rootX, rootY}; }

void noteEvent(const XEvent& event) {
    switch (event.type) {
    case MotionNotify:
        note(event.xmotion.x_root, event.xmotion.y_root);
        break;
    case EnterNotify:
    case LeaveNotify:
        note(event.xcrossing.x_root, event.xcrossing.y_root);
        break;
    case ButtonPress:
    case ButtonRelease:
        note(event.xbutton.x_root, event.xbutton.y_root);
        break;
    case KeyPress:
    case KeyRelease:
        note(event.xkey.x_root, event.xkey.y_root);
        break;
    // Other event types leave the earlier position standing.
    default:
        break;
    }
}

bool lastKnown(POINT* point) {
    // On false, point is left unwritten.
    if (!position.known) return false;
    point->x = position.x;
    point->y = position.y;
    return true;
}

}  // namespace pointerPosition
