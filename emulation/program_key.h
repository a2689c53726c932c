// The key a combiner program is cached by: everything of the state and of
// the draw that changes the program's text (the constant colours do not:
// they are uniforms, and the variant folded for them sits in the same entry).
#pragma once

#include "emulation/generator.h"
#include "emulation/state.h"

#include <string>

namespace emulation {

std::string stateKey(const CombinerState& state);
// True when both states have the same key.
bool sameProgram(const CombinerState& first, const CombinerState& second);
void appendConditions(std::string& key, const DrawConditions& conditions);

}  // namespace emulation
