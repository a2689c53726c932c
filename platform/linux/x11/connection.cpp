// The process's one X connection and the error handling around it. Xlib's
// default handlers end the process on any error; here an error is only ever
// noted, either by the ErrorTrap that is open or in standard error.
#include "platform/linux/descriptors.h"
#include "platform/linux/x11/foreign_destroys.h"
#include "platform/linux/x11/server_calls.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace x11 {

namespace {

ErrorTrap* innermostTrap = nullptr;
bool connectionLost = false;
void (*lossAction)() = nullptr;
int openedSocket = -1;

void synchronise() {
    if (Display* connection = display()) callServer([&] { XSync(connection, False); });
}

// The server went away: nothing can be drawn or read any more, and neither
// Xlib nor the GL driver may be handed the dead connection again. From here
// on every call that needs the server fails, and the program closes its
// windows by its normal path.
void noteLoss(Display*, void*) { noteLostConnection(); }

// Lost while XOpenDisplay still runs, the connection has Xlib's own exit
// handler yet, which would end the process: the call is left at once.
int handleIOError(Display*) {
    noteLostConnection();
    if (openedSocket < 0) leaveServerCallAtOnce();
    return 0;
}

Display* openDisplay() {
    // Writing to a server that has gone must fail like any other call, not
    // end the process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    catchServerLossFaults();
    XSetErrorHandler(handleError);
    XSetIOErrorHandler(handleIOError);
    Display* opened = nullptr;
    callServer([&] { opened = XOpenDisplay(nullptr); });
    if (opened) {
        XSetIOErrorExitHandler(opened, noteLoss, nullptr);
        openedSocket = ConnectionNumber(opened);
    } else if (!lost()) {
        const char* name = std::getenv("DISPLAY");
        if (descriptors::exhausted()) {
            std::fprintf(stderr,
                         "calorith: cannot open the X display \"%s\": no file descriptor is left (the limit is %lu)\n",
                         name ? name : "", descriptors::limit());
        } else {
            std::fprintf(stderr, "calorith: cannot open the X display \"%s\"\n", name ? name : "");
        }
    }
    return opened;
}

}  // namespace

int handleError(Display* connection, XErrorEvent* error) {
    const bool echoOfADestroy = noteForeignDestroy(*error);
    if (innermostTrap) {
        innermostTrap->errorSeen = true;
        return 0;
    }
    if (echoOfADestroy) return 0;
    char description[256] = "";
    XGetErrorText(connection, error->error_code, description, sizeof description);
    std::fprintf(stderr, "calorith: X error: %s (request %d)\n", description, error->request_code);
    return 0;
}

Display* display() {
    static Display* const connection = openDisplay();
    return connectionLost ? nullptr : connection;
}

bool lost() { return connectionLost; }

void noteLostConnection() {
    if (connectionLost) return;
    connectionLost = true;
    if (lossAction) lossAction();
    std::fputs("calorith: the connection to the X server was lost\n", stderr);
}

void whenLost(void (*action)()) { lossAction = action; }

int connectionSocket() { return openedSocket; }

ErrorTrap*& innermostErrorTrap() { return innermostTrap; }

ErrorTrap::ErrorTrap() : outer(innermostTrap), errorSeen(false) {
    synchronise();
    innermostTrap = this;
}

ErrorTrap::~ErrorTrap() {
    synchronise();
    innermostTrap = outer;
}

// A server lost meanwhile counts as a failure too.
bool ErrorTrap::failed() {
    synchronise();
    return errorSeen || lost();
}

}  // namespace x11
