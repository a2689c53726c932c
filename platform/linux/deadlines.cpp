#include "platform/linux/deadlines.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/time.h>

namespace deadlines {
namespace {

// Nanoseconds on the monotonic clock, fine enough that two deadlines armed
// one after the other never fall due at the same time; 0 is "not armed".
// Atomic, since the handler may run on any thread that leaves SIGALRM
// unblocked.
std::atomic<long long> dueAt[deadlineCount];
std::atomic<DueAction> actions[deadlineCount];

long long now() {
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    // Never 0, the mark of a deadline that is not armed.
    return static_cast<long long>(clock.tv_sec) * 1000000000 + clock.tv_nsec + 1;
}

// The timer for the earliest deadline still armed, or none.
void setTimer() {
    long long earliest = 0;
    for (const auto& each : dueAt) {
        const long long at = each.load();
        if (at && (!earliest || at < earliest)) earliest = at;
    }
    itimerval timer{};
    if (earliest) {
        // In whole microseconds, rounded up; a deadline already past fires at
        // once (1 us): a zero would stop the timer.
        const long long time = now();
        const long long left = earliest > time ? (earliest - time + 999) / 1000 : 1;
        timer.it_value.tv_sec = static_cast<time_t>(left / 1000000);
        timer.it_value.tv_usec = static_cast<suseconds_t>(left % 1000000);
    }
    setitimer(ITIMER_REAL, &timer, nullptr);
}

// Runs the deadlines that have passed, earliest first, each once.
void onAlarm(int) {
    const int savedErrno = errno;
    for (;;) {
        const long long time = now();
        int next = -1;
        for (int each = 0; each < deadlineCount; ++each) {
            const long long at = dueAt[each].load();
            if (at && at <= time && (next < 0 || at < dueAt[next].load())) next = each;
        }
        if (next < 0) break;
        dueAt[next].store(0);
        if (const DueAction action = actions[next].load()) action();
    }
    setTimer();
    errno = savedErrno;
}

}  // namespace

void arm(Deadline deadline, long milliseconds, DueAction action) {
    const int savedErrno = errno;
    struct sigaction handler {};
    handler.sa_handler = onAlarm;
    sigemptyset(&handler.sa_mask);
    sigaction(SIGALRM, &handler, nullptr);
    actions[deadline].store(action);
    dueAt[deadline].store(now() + static_cast<long long>(milliseconds) * 1000000);
    setTimer();
    errno = savedErrno;
}

void endByAlarm() {
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    sigaction(SIGALRM, &ending, nullptr);
    raise(SIGALRM);
    // Inside the SIGALRM handler the signal is blocked: it must arrive now.
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
}

}  // namespace deadlines
