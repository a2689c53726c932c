#include "emulation/actions.h"

#include "emulation/program_key.h"

namespace emulation {

// The driver raises the overflow and the underflow; the emulated stack just
// stays level with its own.
void pushAttributes(ContextRecord& context, GLbitfield mask) {
    if (context.attributes.depth() >= context.maxAttributeDepth) return;
    context.attributes.push(mask, context.enabled, context.state);
}

// A pop that gives back the state it found keeps the program: the text
// overlay pushes and pops every attribute group every frame.
void popAttributes(ContextRecord& context) {
    const CombinerState before = context.state;
    bool stateRestored = false;
    context.attributes.pop(context.enabled, context.state, stateRestored);
    if (stateRestored && !sameProgram(before, context.state)) context.stateChanged();
}

void setEnabled(ContextRecord& context, GLenum cap, bool enabled) {
    if (cap == REGISTER_COMBINERS) {
        context.enabled = enabled;
    } else if (context.state.perStageConstants != enabled) {
        context.state.perStageConstants = enabled;
        context.stateChanged();
    }
}

}  // namespace emulation
