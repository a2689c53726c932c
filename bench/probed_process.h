// Runs a program with a probe library preloaded, in an empty working
// directory of its own (for the log), its standard output out of the way,
// and reads what the probe writes to the descriptor it is told about.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

using Environment = std::vector<std::pair<std::string, std::string>>;

long long monotonicNanoseconds();

// The first line the probe wrote to the descriptor named in
// `descriptorVariable`, or "" when the program ended without one.
std::string runProbed(const char* program, const char* probe, const char* descriptorVariable,
                      const Environment& environment = {});

}  // namespace bench
