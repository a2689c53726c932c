// What the figures were taken on.
#pragma once

namespace bench {

// "cores: 15, LP_NUM_THREADS: 2" (or "unset"), one line on standard output.
void printMachine();

}  // namespace bench
