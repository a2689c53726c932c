/*
 * Saves the combiner enables and state beside each pushed mask, and on a pop gives back only what
 * that entry's mask covers.
 */
#include "emulation/attribute_stack.h"

namespace emulation {

void AttributeStack::push(GLbitfield mask, bool enabled, const CombinerState& state) {
    Entry& entry = entries.emplace_back();
    entry.mask = mask;
    entry.enabled = enabled;
    entry.perStageConstants = state.perStageConstants;
    // Without the texture bit the entry keeps a default state, so pop tests the same bit before
    // copying it back.
    if (mask & GL_TEXTURE_BIT) entry.state = state;
}

bool AttributeStack::pop(bool& enabled, CombinerState& state, bool& stateRestored) {
    stateRestored = false;
    if (entries.empty()) return false;
    const Entry& entry = entries.back();
    if (entry.mask & (GL_ENABLE_BIT | GL_TEXTURE_BIT)) enabled = entry.enabled;
    if (entry.mask & GL_TEXTURE_BIT) state = entry.state;
    if (entry.mask & (GL_ENABLE_BIT | GL_TEXTURE_BIT)) {
        state.perStageConstants = entry.perStageConstants;
        stateRestored = true;
    }
    entries.pop_back();
    return true;
}

}  // namespace emulation
