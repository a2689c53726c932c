/*
 * Keeps one driver table for all callers, its pointers null until useDriver() overwrites the whole
 * table.
 */
#include "glyph_replay/driver.h"

namespace glyphReplay {

namespace {

Driver& installed() {
    static Driver table;
    return table;
}

}  // namespace

void useDriver(const Driver& driver) { installed() = driver; }

const Driver& gl() { return installed(); }

}  // namespace glyphReplay
