// The asynchronous key state's "pressed since the last query" bit, fed by
// the key and button presses the X events bring.
#pragma once

namespace keyPresses {

void note(int virtualKey);
// True when the key or button was pressed since the previous take of the
// same code; clears the bit.
bool take(int virtualKey);

}  // namespace keyPresses
