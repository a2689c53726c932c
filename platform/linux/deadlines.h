// The process's deadlines on its one real-time timer (SIGALRM): the closing
// signal's and the lost server's watchdog. Each keeps its own time, and the
// timer is always set for the earliest, so that arming one never moves the
// other. Everything here may be called from a signal handler.
#pragma once

namespace deadlines {

enum Deadline { closing, serverLoss, deadlineCount };

// What is done once a deadline has passed, inside the SIGALRM handler: only
// what a signal handler may do. It may arm a deadline again.
using DueAction = void (*)();

// Sets `deadline` for `milliseconds` from now (replacing its earlier time),
// with what is then done.
void arm(Deadline deadline, long milliseconds, DueAction action);

// Ends the process by SIGALRM at once, as an alarm nobody waits for would.
void endByAlarm();

}  // namespace deadlines
