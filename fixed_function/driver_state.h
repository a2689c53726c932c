// The driver's state as the module last set it, so that a call that would
// change nothing is not sent: in a browser every call is a message to the
// GPU process, and a context made current or a pixel rectangle drawn would
// otherwise re-send state that is already there.
#pragma once

#include "fixed_function/es3.h"

namespace fixed_function {

namespace driverState {

// The table the module calls: the driver's own entry points, with the
// state-setting ones going through the record of what is set.
es3::DriverEntryPoints filtering(const es3::DriverEntryPoints& driver);

// Forgets what was set, so that every setting is sent again: for a driver
// whose state changed behind the module's back.
void forget();

}  // namespace driverState

}  // namespace fixed_function
