// Calls that talk to the X server, through Xlib or inside the GL driver.
// When the server goes away in the middle of one, Xlib and the driver may
// use a request buffer or a reply they never got and fault; that fault is
// caught here, the connection counted as lost and the call as failed. Once
// the connection is lost no such call is made at all. Any other fault ends
// the process as it always would.
//
// The recovery jumps out of the faulting call (siglongjmp), past whatever
// the call's frames held. It is known to be safe where the tests that kill
// the server at start-up and while frames run (tests/program/
// surroundings_tests.cpp) reach it: Xlib's request and reply handling, and
// the GLX client calls of Mesa's llvmpipe over the connection (context
// creation and binding, drawable queries, swaps, the GL calls that ask the
// server for a drawable's size). Not known: a vendor's driver, which may
// hold locks or mapped buffers of its own at the fault. A lock left held is
// why a recovered fault arms a watchdog: the process then ends within ten
// seconds at worst (server_calls.cpp).
#pragma once

#include "platform/linux/x11/connection.h"

#include <csetjmp>
#include <type_traits>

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
// inside `call`, since the recovery skips its destructor: the call captures
// only references and plain values (checked here), and its body declares
// no such object (tests/unit/server_call_shape_tests.cpp reads every call).
template <typename Call>
bool callServer(Call call) {
    static_assert(std::is_trivially_destructible<Call>::value,
                  "a server call holds no object with a destructor: capture by reference");
    if (lost()) return false;
    FaultRecovery recovery;
    // The signal mask is not saved here (a system call every time): a
    // recovery puts back the one the thread keeps between calls.
    if (sigsetjmp(recovery.resume, 0)) {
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
