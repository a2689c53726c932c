// The emulated commands that both immediate calls and display-list replays
// perform.
#pragma once

#include "emulation/context_record.h"

namespace emulation {

void pushAttributes(ContextRecord& context, GLbitfield mask);
void popAttributes(ContextRecord& context);
// REGISTER_COMBINERS or PER_STAGE_CONSTANTS.
void setEnabled(ContextRecord& context, GLenum cap, bool enabled);

}  // namespace emulation
