#include "platform/linux/windowing/termination_signals.h"

#include <csignal>

namespace terminationSignals {
namespace {

const int closingSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t requested = 0;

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
    setDisposition(SIG_DFL);
}

}  // namespace

void catchSignals() { setDisposition(noteRequest); }

bool takeRequest() {
    if (!requested) return false;
    requested = 0;
    return true;
}

}  // namespace terminationSignals
