#include "platform/combiners/actions.h"

namespace combiners {

// The driver raises the overflow and the underflow; the emulated stack just
// stays level with its own.
void pushAttributes(ContextRecord& context, GLbitfield mask) {
    if (context.attributes.depth() >= context.maxAttributeDepth) return;
    context.attributes.push(mask, context.enabled, context.state);
}

void popAttributes(ContextRecord& context) {
    bool stateRestored = false;
    context.attributes.pop(context.enabled, context.state, stateRestored);
    if (stateRestored) context.stateChanged();
}

void setEnabled(ContextRecord& context, bool enabled) { context.enabled = enabled; }

}  // namespace combiners
