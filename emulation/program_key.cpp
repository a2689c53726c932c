/*
 * Serialises combiner state and draw conditions into a binary string used as a key, and compares
 * two states directly without building their keys. Both routes go from state to stage to portion
 * to variable, and they must cover the same fields: one added to stateKey alone would let
 * sameProgram call two states equal whose keys differ. The stage count leads the key and each
 * value has a fixed width, so no separators are needed.
 */
#include "emulation/program_key.h"

namespace emulation {

namespace {

// Four bytes, lowest first: 258 is stored as 2, 1, 0, 0. Keys therefore contain zero bytes and
// must be handled by length, not as C strings.
void put(std::string& key, unsigned value) {
    for (int byte = 0; byte < 4; ++byte) key.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

void putVariable(std::string& key, const VariableInput& variable) {
    put(key, variable.input);
    put(key, variable.mapping);
    put(key, variable.componentUsage);
}

void putPortion(std::string& key, const PortionState& portion) {
    for (const VariableInput& variable : portion.variables) putVariable(key, variable);
    put(key, portion.abOutput);
    put(key, portion.cdOutput);
    put(key, portion.sumOutput);
    put(key, portion.scale);
    put(key, portion.bias);
    // The three flags share one value: an AB dot product together with mux gives 1 + 4 = 5.
    put(key, (portion.abDotProduct ? 1u : 0u) | (portion.cdDotProduct ? 2u : 0u) | (portion.muxSum ? 4u : 0u));
}

bool sameVariable(const VariableInput& first, const VariableInput& second) {
    return first.input == second.input && first.mapping == second.mapping &&
           first.componentUsage == second.componentUsage;
}

bool samePortion(const PortionState& first, const PortionState& second) {
    for (int i = 0; i < 4; ++i) {
        if (!sameVariable(first.variables[i], second.variables[i])) return false;
    }
    return first.abOutput == second.abOutput && first.cdOutput == second.cdOutput &&
           first.sumOutput == second.sumOutput && first.scale == second.scale && first.bias == second.bias &&
           first.abDotProduct == second.abDotProduct && first.cdDotProduct == second.cdDotProduct &&
           first.muxSum == second.muxSum;
}

}  // namespace

bool sameProgram(const CombinerState& first, const CombinerState& second) {
    if (first.generalCombiners != second.generalCombiners || first.colorSumClamp != second.colorSumClamp ||
        first.perStageConstants != second.perStageConstants)
        return false;
    // The counts are equal by now, so one bound serves both states. Stages past it are ignored, as
    // in stateKey, so settings left in unused stages do not make two states differ.
    for (int stage = 0; stage < first.generalCombiners; ++stage) {
        if (!samePortion(first.stages[stage].rgb, second.stages[stage].rgb) ||
            !samePortion(first.stages[stage].alpha, second.stages[stage].alpha))
            return false;
    }
    for (int i = 0; i < FINAL_VARIABLES; ++i) {
        if (!sameVariable(first.finalInputs[i], second.finalInputs[i])) return false;
    }
    return true;
}

std::string stateKey(const CombinerState& state) {
    std::string key;
    put(key, static_cast<unsigned>(state.generalCombiners));
    put(key, (state.colorSumClamp ? 1u : 0u) | (state.perStageConstants ? 2u : 0u));
    for (int stage = 0; stage < state.generalCombiners; ++stage) {
        putPortion(key, state.stages[stage].rgb);
        putPortion(key, state.stages[stage].alpha);
    }
    for (const VariableInput& variable : state.finalInputs) putVariable(key, variable);
    return key;
}

void appendConditions(std::string& key, const DrawConditions& conditions) {
    unsigned targets = 0;
    // Three bits per unit: a value of 2 for unit 1 adds 2 << 3 = 16. A value above 7 would spill
    // into the next unit's bits.
    for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit)
        targets |= unsigned{conditions.targets[unit]} << (3 * unit);
    put(key, targets);
    unsigned kinds = 0;
    for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit) kinds |= unsigned{conditions.kinds[unit]} << (3 * unit);
    put(key, kinds);
    for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit) put(key, conditions.sampling[unit]);
    // The mode counts only while fog is on, so changing it with fog off leaves the key the same.
    put(key, conditions.fogEnabled ? conditions.fogMode : 0u);
}

}  // namespace emulation
