// The fire's field and what one fire step makes of it, by the combiners'
// arithmetic (combiner_model.h) and the clamped subtraction of the cooling.
#pragma once

#include "tests/support/combiner_model.h"

#include <array>
#include <cstdint>

namespace fire_testing {

const int width = 64;
const int height = 32;
using Field = std::array<std::uint8_t, width * height>;  // row 0 first

// The field after one step from `field` with the given cooling pattern and
// fuel row, under the program of the pbuffer's combiners.
Field stepModel(const combiner_model::State& program, const Field& field, const Field& cooling,
                const std::uint8_t* fuelRow);

}  // namespace fire_testing
