// Placeholder until the emulation lands: no combiner entry points yet.
#include "platform/combiners/emulation.h"

namespace combiners {

PROC procAddress(const char*) { return nullptr; }
void contextMadeCurrent(HGLRC) {}
void contextDestroyed(HGLRC) {}

}  // namespace combiners
