/*
 * Computes liveness by a single backward pass. The final combiner's reads seed a set of live parts
 * for each register slot; each general stage, from last to first, then looks its outputs up in
 * that set, takes out what it writes and adds what its needed inputs read. The set left over after
 * stage 0 is what the program needs from outside. As every step reads and changes the same set,
 * the order of the steps decides the result.
 */
#include "emulation/liveness.h"

#include <initializer_list>

namespace emulation {

namespace {

class Walker {
public:
    Walker(const CombinerState& state, int textureUnits) : state(state), units(textureUnits) {}

    Liveness run() {
        readFinalCombiner();
        for (int stage = state.generalCombiners - 1; stage >= 0; --stage) walkStage(stage);
        for (int slot = 0; slot < REGISTER_SLOTS; ++slot) result.liveIn[slot] = live[slot];
        return result;
    }

private:
    void read(GLenum name, unsigned char part) {
        const int slot = registerSlot(name, units);
        // SLOT_ZERO is 0 and a name without a slot gives -1, so this one comparison drops both:
        // neither holds a value that has to be kept alive.
        if (slot > SLOT_ZERO) live[slot] |= part;
    }

    void readFinalVariable(const VariableInput& variable) {
        if (variable.input == E_TIMES_F) {
            result.usesEFProduct = true;
        } else if (variable.input == SPARE0_PLUS_SECONDARY_COLOR) {
            // This input carries colour only, so the alpha of both registers stays dead here.
            read(SPARE0, PART_RGB);
            read(SECONDARY_COLOR, PART_RGB);
        } else {
            read(variable.input, partRead(variable.componentUsage));
        }
    }

    void readFinalCombiner() {
        for (int v = FINAL_A; v <= FINAL_D; ++v) readFinalVariable(state.finalInputs[v]);
        // E and F count only through their product, so A to D go first: they set the flag tested
        // here. G may follow, as finalCombinerInput refuses E_TIMES_F for it.
        if (result.usesEFProduct) {
            readFinalVariable(state.finalInputs[FINAL_E]);
            readFinalVariable(state.finalInputs[FINAL_F]);
        }
        readFinalVariable(state.finalInputs[FINAL_G]);
    }

    unsigned char liveOutputsOf(const PortionState& portion, unsigned char part) const {
        unsigned char outputs = 0;
        if (isLive(portion.abOutput, part)) outputs |= OUTPUT_AB;
        if (isLive(portion.cdOutput, part)) outputs |= OUTPUT_CD;
        if (isLive(portion.sumOutput, part)) outputs |= OUTPUT_SUM;
        return outputs;
    }

    bool isLive(GLenum output, unsigned char part) const {
        const int slot = registerSlot(output, units);
        // A discarded output has no slot (-1) and so is never live.
        return slot >= 0 && (live[slot] & part) != 0;
    }

    void kill(const PortionState& portion, unsigned char part) {
        for (GLenum output : {portion.abOutput, portion.cdOutput, portion.sumOutput}) {
            const int slot = registerSlot(output, units);
            if (slot >= 0) live[slot] &= static_cast<unsigned char>(~part);
        }
    }

    void readVariables(const PortionState& portion, unsigned char outputs) {
        // The sum needs all four variables, AB alone only the first two: outputs 4 reads A to D,
        // outputs 1 reads A and B.
        const bool needAB = (outputs & (OUTPUT_AB | OUTPUT_SUM)) != 0;
        const bool needCD = (outputs & (OUTPUT_CD | OUTPUT_SUM)) != 0;
        for (int v = 0; v < 4; ++v) {
            if ((v < 2 && needAB) || (v >= 2 && needCD)) {
                read(portion.variables[v].input, partRead(portion.variables[v].componentUsage));
            }
        }
        // The mux selects by spare0's alpha, a read that no variable mentions.
        if ((outputs & OUTPUT_SUM) && portion.muxSum) read(SPARE0, PART_ALPHA);
    }

    // Both portions read the stage's incoming registers, so both kill before either reads.
    void walkStage(int stage) {
        const StageState& s = state.stages[stage];
        // Taken before the kills, which clear the very bits tested here. If spare0's RGB is live
        // and this stage computes it from spare0's RGB, the bit is cleared and then set again, so
        // an earlier stage's write stays needed.
        const unsigned char rgbOutputs = liveOutputsOf(s.rgb, PART_RGB);
        const unsigned char alphaOutputs = liveOutputsOf(s.alpha, PART_ALPHA);
        result.liveOutputs[stage][0] = rgbOutputs;
        result.liveOutputs[stage][1] = alphaOutputs;
        kill(s.rgb, PART_RGB);
        kill(s.alpha, PART_ALPHA);
        readVariables(s.rgb, rgbOutputs);
        readVariables(s.alpha, alphaOutputs);
    }

    const CombinerState& state;
    const int units;
    unsigned char live[REGISTER_SLOTS] = {};
    Liveness result;
};

}  // namespace

// GL_BLUE falls under PART_RGB: blue is a component of the colour part.
unsigned char partRead(GLenum componentUsage) { return componentUsage == GL_ALPHA ? PART_ALPHA : PART_RGB; }

unsigned Liveness::sampledUnits() const {
    unsigned units = 0;
    for (int i = 0; i < MAX_TEXTURE_REGISTERS; ++i) {
        if (liveIn[SLOT_TEXTURE0 + i]) units |= 1u << i;
    }
    // The first stage's spare0 alpha starts as texture 0's alpha.
    if (liveIn[SLOT_SPARE0] & PART_ALPHA) units |= 1u;
    return units;
}

Liveness analyse(const CombinerState& state, int textureUnits) { return Walker(state, textureUnits).run(); }

}  // namespace emulation
