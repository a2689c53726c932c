/*
 * Forwards context events to the registry, whose record of the current context decides whether
 * procAddress serves an emulated entry point.
 */
#include "platform/combiners/emulation.h"

#include "platform/combiners/context_registry.h"
#include "platform/combiners/entry_points.h"
#include "platform/combiners/program_cache.h"

namespace combiners {

PROC procAddress(const char* name) {
    const ContextRecord* context = registry::current();
    // Without a current context the name is still looked up.
    if (context && (context->native || !context->buildsPrograms)) return nullptr;
    return entryPoint(name);
}

void contextMadeCurrent(HGLRC context) { registry::madeCurrent(context); }

void contextDestroyed(HGLRC context) { registry::destroyed(context); }

void contextsShareLists(HGLRC existing, HGLRC joining) { registry::shareLists(existing, joining); }

}  // namespace combiners
