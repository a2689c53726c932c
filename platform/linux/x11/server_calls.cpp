#include "platform/linux/x11/server_calls.h"

#include "platform/linux/deadlines.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace x11 {
namespace {

// Per thread: a fault on one of the driver's own threads is never taken for
// the loss of a call the program's thread has under way.
thread_local FaultRecovery* innermostCall = nullptr;
const int faultSignals[2] = {SIGSEGV, SIGBUS};
const long shutdownMs = 10000;
bool watchdogArmed = false;
struct sigaction previousActions[2];

// The signal mask a thread has between server calls, read at its first:
// the driver may block signals where it faults, and a recovered call puts
// this one back. Nothing in the program changes a thread's mask for good
// once it talks to the server (a change is undone before the change's
// function returns), so reading it once is reading it at every call.
struct MaskBetweenCalls {
    sigset_t mask;
    bool known = false;
};
thread_local MaskBetweenCalls maskBetweenCalls;

// Asked inside the fault handler, so only of the socket: the server has
// closed its end when a peek finds the end of the stream or an error.
bool serverHasGone() {
    if (lost()) return true;
    const int socket = connectionSocket();
    if (socket < 0) return false;
    char next = 0;
    const ssize_t peeked = recv(socket, &next, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void onFault(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    // Only a real fault (not a signal sent with kill) is a call tripping
    // over the dead connection.
    const bool fault = info && info->si_code > 0;
    if (fault && innermostCall && serverHasGone()) siglongjmp(innermostCall->resume, 1);
    errno = savedErrno;
    // Not a call tripping over a dead connection: the fault takes the course
    // it had before, once this handler returns.
    for (int each = 0; each < 2; ++each) {
        if (faultSignals[each] == signal) sigaction(signal, &previousActions[each], nullptr);
    }
    // A sent signal is not raised again by returning: send it once more.
    if (!fault) raise(signal);
}

}  // namespace

void enterServerCall(FaultRecovery& recovery) {
    if (!maskBetweenCalls.known) {
        pthread_sigmask(SIG_SETMASK, nullptr, &maskBetweenCalls.mask);
        maskBetweenCalls.known = true;
    }
    recovery.outer = innermostCall;
    recovery.openTrap = innermostErrorTrap();
    innermostCall = &recovery;
}

void leaveServerCall(FaultRecovery& recovery) { innermostCall = recovery.outer; }

void leaveServerCallAtOnce() {
    if (innermostCall) siglongjmp(innermostCall->resume, 1);
}

void abandonServerCall(FaultRecovery& recovery) {
    innermostCall = recovery.outer;
    innermostErrorTrap() = recovery.openTrap;
    pthread_sigmask(SIG_SETMASK, &maskBetweenCalls.mask, nullptr);
    noteLostConnection();
    // The call left Xlib or the driver half way, perhaps holding a lock the
    // shutdown would wait on for ever: past this many seconds the process
    // ends by SIGALRM instead.
    if (!watchdogArmed) {
        watchdogArmed = true;
        deadlines::arm(deadlines::serverLoss, shutdownMs, deadlines::endByAlarm);
    }
}

void catchServerLossFaults() {
    struct sigaction action {};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int each = 0; each < 2; ++each) sigaction(faultSignals[each], &action, &previousActions[each]);
}

}  // namespace x11
