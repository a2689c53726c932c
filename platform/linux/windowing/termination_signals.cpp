#include "platform/linux/windowing/termination_signals.h"

#include "platform/linux/deadlines.h"
#include "platform/linux/x11/connection.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace terminationSignals {
namespace {

const int closingSignals[] = {SIGTERM, SIGINT, SIGHUP};
const int signalCount = sizeof closingSignals / sizeof closingSignals[0];
// The signals ignored when the program started (nohup, a shell's background
// job) stay ignored, as the starter wished.
bool caught[signalCount];

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t firstSignal = 0;
volatile std::sig_atomic_t connectionCut = 0;
int wakePipe[2] = {-1, -1};

// How long the normal shutdown may take after the first closing signal
// before the X connection is given up, and again before the process ends.
const long patienceMs = 5000;

void say(const char* text) {
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) {
        // Nothing is left to tell.
    }
}

void setDisposition(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // A write to standard output under way goes on rather than failing.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int each = 0; each < signalCount; ++each) {
        if (caught[each]) sigaction(closingSignals[each], &action, nullptr);
    }
}

// The run has not ended in time. A call into Xlib or the driver that waits
// on a server that does not answer (a stopped one) ends when the
// connection is cut, and the shutdown goes on as for a lost server; a call
// that never returns at all (Xlib reading an endless authority file) leaves
// only the ending of the process, by the first signal. A connection already
// lost has nothing to cut.
void onDeadline() {
    const int socket = x11::connectionSocket();
    if (!connectionCut && socket >= 0) {
        connectionCut = 1;
        if (!x11::lost()) {
            say("calorith: the X server has not answered since the closing signal; the connection is given up\n");
            shutdown(socket, SHUT_RDWR);
        }
        deadlines::arm(deadlines::closing, patienceMs, onDeadline);
        return;
    }
    say("calorith: the run did not end within its time after the closing signal; it ends now, without its "
        "shutdown, so the log lacks the records after the last one written\n");
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    sigaction(firstSignal, &ending, nullptr);
    raise(firstSignal);
}

// The next closing signal takes the default course.
void noteRequest(int signal) {
    const int savedErrno = errno;
    if (!firstSignal) {
        firstSignal = signal;
        deadlines::arm(deadlines::closing, patienceMs, onDeadline);
    }
    requested = 1;
    const char wake = 1;
    if (wakePipe[1] >= 0 && write(wakePipe[1], &wake, 1) < 0) {
        // Full: a wake is pending anyway.
    }
    setDisposition(SIG_DFL);
    errno = savedErrno;
}

}  // namespace

void catchSignals() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
    for (int each = 0; each < signalCount; ++each) {
        struct sigaction current {};
        caught[each] = sigaction(closingSignals[each], nullptr, &current) == 0 && current.sa_handler != SIG_IGN;
    }
    setDisposition(noteRequest);
}

bool takeRequest() {
    if (!requested) return false;
    requested = 0;
    return true;
}

int wakeDescriptor() { return wakePipe[0]; }

void drainWakes() {
    char wakes[16];
    while (wakePipe[0] >= 0 && read(wakePipe[0], wakes, sizeof wakes) > 0) {
    }
}

}  // namespace terminationSignals
