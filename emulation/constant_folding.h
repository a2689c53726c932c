// The constant colour parts a combiner program is written with as numbers
// rather than as uniforms: those whose components are each 0 or 255, where a
// product with the constant needs no rounding at all. A program cache entry
// holds the program folded for the constants of its first draw beside the
// one that takes them all as uniforms, and a draw uses the folded one while
// the constants still fold the same way.
#pragma once

#include "emulation/liveness.h"
#include "emulation/state.h"

namespace emulation {

struct ConstantFolding {
    // Per constant colour, per part (0: RGB, 1: alpha): written in as numbers.
    bool folded[2][2] = {};
    int levels[2][4] = {};

    bool any() const;
    // True when the constant colours of the state have this folding's levels in every folded part.
    bool holdsFor(const CombinerState& state) const;
};

// The parts of the state's constant colours that the program reads and that fold.
ConstantFolding foldableConstants(const CombinerState& state, const Liveness& liveness);

}  // namespace emulation
