/*
 * Keeps one process-wide set of ids, which callers must update themselves.
 */
#include "platform/linux/wgl/drawables.h"

#include <unordered_set>

namespace drawables {

namespace {

// Built on the first call, so static initialisers can use it.
std::unordered_set<GLXDrawable>& live() {
    static std::unordered_set<GLXDrawable> made;
    return made;
}

}  // namespace

void made(GLXDrawable drawable) {
    if (drawable != None) live().insert(drawable);
}

// An unrecorded id, None included, is ignored.
void destroyed(GLXDrawable drawable) { live().erase(drawable); }

bool madeHere(GLXDrawable drawable) { return drawable != None && live().count(drawable) != 0; }

}  // namespace drawables
