// Two combiner states compared field by field, for messages that say which
// field of which stage differs.
#pragma once

#include "tests/support/combiner_model.h"

#include <string>
#include <vector>

namespace combiner_model {

// One line per field whose value in `actual` is not the one in `expected`,
// e.g. "stage 1 alpha B input: 0x84c2, expected 0x84c3"; empty when equal.
std::vector<std::string> differences(const State& expected, const State& actual);

}  // namespace combiner_model
