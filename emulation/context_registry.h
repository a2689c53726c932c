// The emulation's record of every rendering context the platform has made
// current, and which one is current now.
#pragma once

#include "emulation/context_record.h"
#include "emulation/gl_names.h"

namespace emulation {

namespace registry {

void madeCurrent(HGLRC context);
void destroyed(HGLRC context);
void shareLists(HGLRC existing, HGLRC joining);

// The current context's record (made on its first use), or null when no
// context is current.
ContextRecord* current();
// The current record when the emulation, not the driver, serves the
// extension in it; otherwise null.
ContextRecord* emulating();

}  // namespace registry

}  // namespace emulation
