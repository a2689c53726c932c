// The emulated part of the attribute stack: beside every entry the driver
// pushes, the combiner enables and state that the pushed groups cover (the
// combiners' and the per-stage constants' enables in the enable and texture
// groups, the rest in the texture group).
#pragma once

#include "emulation/state.h"

#include <vector>

namespace emulation {

class AttributeStack {
public:
    struct Entry {
        GLbitfield mask = 0;
        bool enabled = false;
        bool perStageConstants = false;
        CombinerState state;
    };

    int depth() const { return static_cast<int>(entries.size()); }
    void push(GLbitfield mask, bool enabled, const CombinerState& state);
    // Restores what the popped entry saved; false when the stack was empty.
    bool pop(bool& enabled, CombinerState& state, bool& stateRestored);

private:
    std::vector<Entry> entries;
};

}  // namespace emulation
