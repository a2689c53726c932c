// The process's one X connection and the error handling around it. Xlib's
// default handlers end the process on any error; here an error is only ever
// noted, either by the ErrorTrap that is open or in standard error.
#include "platform/objects.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace x11 {

namespace {

ErrorTrap* innermostTrap = nullptr;

int handleIOError(Display*) {
    std::fputs("calorith: the connection to the X server was lost\n", stderr);
    return 0;
}

// The server went away: nothing can be drawn or read any more, and the GL
// driver is not safe to use on a dead connection, so the process ends here,
// with the exit code the program always gives. Every log record written so
// far is already closed in its file.
void endProcess(Display*, void*) { std::exit(0); }

Display* openDisplay() {
    // Writing to a server that has gone must fail like any other call, not
    // end the process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(handleError);
    XSetIOErrorHandler(handleIOError);
    Display* opened = XOpenDisplay(nullptr);
    if (opened) XSetIOErrorExitHandler(opened, endProcess, nullptr);
    if (!opened) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "calorith: cannot open the X display \"%s\"\n", name ? name : "");
    }
    return opened;
}

}  // namespace

int handleError(Display* connection, XErrorEvent* error) {
    if (innermostTrap) {
        innermostTrap->errorSeen = true;
        return 0;
    }
    char description[256] = "";
    XGetErrorText(connection, error->error_code, description, sizeof description);
    std::fprintf(stderr, "calorith: X error: %s (request %d)\n", description, error->request_code);
    return 0;
}

Display* display() {
    static Display* const connection = openDisplay();
    return connection;
}

ErrorTrap::ErrorTrap() : outer(innermostTrap), errorSeen(false) {
    if (Display* connection = display()) XSync(connection, False);
    innermostTrap = this;
}

ErrorTrap::~ErrorTrap() {
    if (Display* connection = display()) XSync(connection, False);
    innermostTrap = outer;
}

bool ErrorTrap::failed() {
    if (Display* connection = display()) XSync(connection, False);
    return errorSeen;
}

}  // namespace x11
