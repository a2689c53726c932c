// The emulated commands that both immediate calls and display-list replays
// perform.
#pragma once

#include "platform/combiners/context_record.h"

namespace combiners {

void pushAttributes(ContextRecord& context, GLbitfield mask);
void popAttributes(ContextRecord& context);
void setEnabled(ContextRecord& context, bool enabled);

}  // namespace combiners
