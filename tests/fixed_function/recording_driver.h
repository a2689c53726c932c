// An OpenGL ES 3 driver table that notes every call the fixed-function
// module makes, with its whole-number arguments, and answers as a driver
// that accepts everything would. Like a real driver it refuses one value:
// a call given `rejectedValue` leaves GL_INVALID_ENUM in the driver's error
// queue, where only the driver's glGetError finds it.
#pragma once

#include "fixed_function/es3.h"

#include <string>
#include <vector>

namespace recording_driver {

constexpr long long rejectedValue = 0x1234;

struct Call {
    std::string name;  // the ES name, like "glBlendFunc"
    std::vector<long long> arguments;
};

// The table, its notes emptied.
const es3::DriverEntryPoints& table();
const std::vector<Call>& calls();
void forget();
// Whether any call of that name reached the driver since the last forget().
bool called(const std::string& name);
// Errors left in the driver's own queue, not yet asked for.
std::size_t errorsLeft();

}  // namespace recording_driver
