// The combiner register set: which names are registers, which may be
// written, and a dense index for each.
#pragma once

#include "emulation/tokens.h"

namespace emulation {

enum RegisterSlot {
    SLOT_ZERO,
    SLOT_CONSTANT0,
    SLOT_CONSTANT1,
    SLOT_FOG,
    SLOT_PRIMARY,
    SLOT_SECONDARY,
    SLOT_SPARE0,
    SLOT_SPARE1,
    SLOT_TEXTURE0,
    REGISTER_SLOTS = SLOT_TEXTURE0 + MAX_TEXTURE_REGISTERS
};

// The slot of a register name, or -1 when the name is no register of a set
// with textureUnits texture registers.
int registerSlot(GLenum name, int textureUnits);

// True for the registers a general stage may write (and DISCARD_NV is not one).
bool writableRegister(GLenum name, int textureUnits);

}  // namespace emulation
