// The asynchronous key state's "pressed since the last query" bit, fed by
// the key and button presses the event translation sees.
#pragma once

namespace input {

void notePress(int virtualKey);

}  // namespace input
