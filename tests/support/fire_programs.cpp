/*
 * Records each combiner program in a default-constructed model state, which takes the place of the
 * GL as the sink.
 */
#include "tests/support/fire_programs.h"

namespace fire_programs {

combiner_model::State diffusionProgram() {
    combiner_model::State state;
    loadDiffusionProgram(state);
    return state;
}

combiner_model::State paletteProgram() {
    combiner_model::State state;
    loadPaletteProgram(state);
    return state;
}

}  // namespace fire_programs
