#include "platform/linux/windowing/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace terminationSignals {
namespace {

const int closingSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t requested = 0;
int wakePipe[2] = {-1, -1};

void setDisposition(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // A write to standard output under way goes on rather than failing.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int each : closingSignals) sigaction(each, &action, nullptr);
}

// The next closing signal takes the default course.
void noteRequest(int) {
    requested = 1;
    const int savedErrno = errno;
    const char wake = 1;
    if (wakePipe[1] >= 0 && write(wakePipe[1], &wake, 1) < 0) {
        // Full: a wake is pending anyway.
    }
    errno = savedErrno;
    setDisposition(SIG_DFL);
}

}  // namespace

void catchSignals() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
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
