/*
 * Passes the platform's context events on to the registry and the texture copy, and answers its
 * lookups of entry points by name.
 */
#include "emulation/emulation.h"

#include "emulation/context_registry.h"
#include "emulation/entry_points.h"
#include "emulation/program_cache.h"
#include "emulation/texture_copy.h"

namespace emulation {

PROC procAddress(const char* name) {
    const ContextRecord* context = registry::current();
    // With no current context the name is still looked up; only a current context can rule the
    // emulation out.
    if (context && (context->native || !context->buildsPrograms)) return nullptr;
    return entryPoint(name);
}

void contextMadeCurrent(HGLRC context) {
    registry::madeCurrent(context);
    textureCopy::madeCurrent(context);
}

void contextDestroyed(HGLRC context) {
    registry::destroyed(context);
    textureCopy::destroyed(context);
}

void contextsShareLists(HGLRC existing, HGLRC joining) { registry::shareLists(existing, joining); }

}  // namespace emulation
