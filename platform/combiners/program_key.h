// The key a combiner program is cached by: everything of the state and of
// the draw that changes the program's text (the constant colours do not:
// they are uniforms).
#pragma once

#include "platform/combiners/generator.h"
#include "platform/combiners/state.h"

#include <string>

namespace combiners {

std::string stateKey(const CombinerState& state);
// True when both states have the same key.
bool sameProgram(const CombinerState& first, const CombinerState& second);
void appendConditions(std::string& key, const DrawConditions& conditions);

}  // namespace combiners
