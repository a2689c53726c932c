/*
 * Decides which constant colour parts a program can carry as numbers, and later whether another
 * state still fits those numbers. foldableConstants records the levels and flags each part, and
 * holdsFor compares only flagged parts, so a change in the others causes no mismatch.
 */
#include "emulation/constant_folding.h"

namespace emulation {

namespace {

constexpr int RGB_PART = 0;
constexpr int ALPHA_PART = 1;

int firstComponent(int part) { return part == RGB_PART ? 0 : 3; }
int endComponent(int part) { return part == RGB_PART ? 3 : 4; }

bool partFolds(const int levels[4], int part) {
    for (int i = firstComponent(part); i < endComponent(part); ++i) {
        if (levels[i] != 0 && levels[i] != 255) return false;
    }
    return true;
}

}  // namespace

bool ConstantFolding::any() const { return folded[0][0] || folded[0][1] || folded[1][0] || folded[1][1]; }

bool ConstantFolding::holdsFor(const CombinerState& state) const {
    for (int c = 0; c < 2; ++c) {
        for (int part = RGB_PART; part <= ALPHA_PART; ++part) {
            if (!folded[c][part]) continue;
            for (int i = firstComponent(part); i < endComponent(part); ++i) {
                if (constantLevel(state.constantColor[c][i]) != levels[c][i]) return false;
            }
        }
    }
    return true;
}

ConstantFolding foldableConstants(const CombinerState& state, const Liveness& liveness) {
    ConstantFolding folding;
    const int slots[2] = {SLOT_CONSTANT0, SLOT_CONSTANT1};
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 4; ++i) folding.levels[c][i] = constantLevel(state.constantColor[c][i]);
        const unsigned char live = liveness.liveIn[slots[c]];
        // Levels 255, 0, 255, 128 fold RGB but not alpha, since 128 is neither end. A part the
        // program doesn't read stays unflagged, so its changes can't make holdsFor fail.
        folding.folded[c][RGB_PART] = (live & PART_RGB) && partFolds(folding.levels[c], RGB_PART);
        folding.folded[c][ALPHA_PART] = (live & PART_ALPHA) && partFolds(folding.levels[c], ALPHA_PART);
    }
    return folding;
}

}  // namespace emulation
