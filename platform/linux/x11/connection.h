// The process's one connection to the X server, and the handling of its
// errors.
#pragma once

#include <X11/Xlib.h>

namespace x11 {

// The process's X connection, opened on first use with an error handler that
// never ends the process; null when no display can be opened (the reason has
// then been written to standard error once) and once the connection is lost.
Display* display();
// True once the server has gone away after the connection was opened.
bool lost();
void noteLostConnection();
// What the layers above must do at once when the connection is lost (the GL
// driver's entry points are silenced), set once before the connection opens.
void whenLost(void (*action)());
// The connection's socket, -1 before it is open.
int connectionSocket();

// The handler Xlib calls for every protocol error.
int handleError(Display* connection, XErrorEvent* error);

// Catches the X errors raised between construction and failed(): the
// requests are synchronised, and any error makes failed() true instead of
// being reported.
class ErrorTrap;
ErrorTrap*& innermostErrorTrap();

class ErrorTrap {
public:
    ErrorTrap();
    ~ErrorTrap();
    bool failed();

private:
    ErrorTrap* outer;
    bool errorSeen;
    friend int handleError(Display*, XErrorEvent*);
};

}  // namespace x11
