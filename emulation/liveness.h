// Which parts of the register set a combiner program really reads, found by
// walking back from the final combiner: the program generator leaves out
// the rest, and a draw asks the driver only about the textures and the fog
// that matter.
#pragma once

#include "emulation/registers.h"
#include "emulation/state.h"

namespace emulation {

enum Part : unsigned char { PART_RGB = 1, PART_ALPHA = 2 };
enum OutputBit : unsigned char { OUTPUT_AB = 1, OUTPUT_CD = 2, OUTPUT_SUM = 4 };

struct Liveness {
    // Parts (PART_RGB | PART_ALPHA) of each register read before the first stage writes it.
    unsigned char liveIn[REGISTER_SLOTS] = {};
    // Per stage, per portion (0: RGB, 1: alpha), the outputs (OutputBit) some later reader needs.
    unsigned char liveOutputs[MAX_STAGES][2] = {};
    bool usesEFProduct = false;

    // Texture units whose texel the program samples (bit i: unit i).
    unsigned sampledUnits() const;
    // True when the fog register's alpha, the fog factor, is read.
    bool readsFogFactor() const { return (liveIn[SLOT_FOG] & PART_ALPHA) != 0; }
};

Liveness analyse(const CombinerState& state, int textureUnits);

// The register part a variable reads with this component usage.
unsigned char partRead(GLenum componentUsage);

}  // namespace emulation
