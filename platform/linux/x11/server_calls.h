// Calls that talk to the X server, through Xlib or inside the GL driver.
// When the server goes away in the middle of one, Xlib and the driver may
// use a request buffer or a reply they never got and fault; that fault is
// caught here, the connection counted as lost and the call as failed. Once
// the connection is lost no such call is made at all. Any other fault ends
// the process as it always would.
#pragma once

#include "platform/linux/x11/connection.h"

#include <csetjmp>

namespace x11 {

class ErrorTrap;

struct FaultRecovery {
    sigjmp_buf resume;
    FaultRecovery* outer = nullptr;
    ErrorTrap* openTrap = nullptr;  // the innermost error trap when the call began
};

void enterServerCall(FaultRecovery& recovery);
void leaveServerCall(FaultRecovery& recovery);
void abandonServerCall(FaultRecovery& recovery);
// Resumes the innermost call under way as failed; returns when there is none.
void leaveServerCallAtOnce();

// Runs `call`, false when the server is gone or went away under it; what
// `call` was to produce must then not be used. Error traps opened inside
// are closed by the recovery; no other object with a destructor may live
// inside `call`.
template <typename Call>
bool callServer(Call call) {
    if (lost()) return false;
    FaultRecovery recovery;
    // The signal mask is saved too: the driver may block signals where it faults.
    if (sigsetjmp(recovery.resume, 1)) {
        abandonServerCall(recovery);
        return false;
    }
    enterServerCall(recovery);
    call();
    leaveServerCall(recovery);
    return !lost();
}

// Installs the fault handler; done when the connection opens.
void catchServerLossFaults();

}  // namespace x11
