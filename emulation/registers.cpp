/*
 * Translates register names into dense slots and decides from the slot alone which registers a
 * general stage may write.
 */
#include "emulation/registers.h"

namespace emulation {

int registerSlot(GLenum name, int textureUnits) {
    switch (name) {
    case GL_ZERO:
        return SLOT_ZERO;
    case CONSTANT_COLOR0:
        return SLOT_CONSTANT0;
    case CONSTANT_COLOR1:
        return SLOT_CONSTANT1;
    case GL_FOG:
        return SLOT_FOG;
    case PRIMARY_COLOR:
        return SLOT_PRIMARY;
    case SECONDARY_COLOR:
        return SLOT_SECONDARY;
    case SPARE0:
        return SLOT_SPARE0;
    case SPARE1:
        return SLOT_SPARE1;
    default:
        break;
    }
    // With two units, TEXTURE0 + 1 gets SLOT_TEXTURE0 + 1, while TEXTURE0 + 2 is no register.
    if (name >= TEXTURE0 && name < TEXTURE0 + static_cast<GLenum>(textureUnits)) {
        return SLOT_TEXTURE0 + static_cast<int>(name - TEXTURE0);
    }
    return -1;
}

bool writableRegister(GLenum name, int textureUnits) {
    const int slot = registerSlot(name, textureUnits);
    // An unknown name has slot -1 and fails each test, as do zero, the constants and fog.
    return slot == SLOT_PRIMARY || slot == SLOT_SECONDARY || slot == SLOT_SPARE0 || slot == SLOT_SPARE1 ||
           slot >= SLOT_TEXTURE0;
}

}  // namespace emulation
