// Counts the heap allocations of the whole process (the program, the layer,
// libGL and the driver's threads alike) by standing in for malloc and its
// kin in the benchmark binary that links this file; the C++ allocation
// operators of every library end there too.
#pragma once

#include <cstdint>

namespace bench {

struct AllocationCount {
    std::uint64_t all = 0;         // every thread
    std::uint64_t thisThread = 0;  // the thread that asks
    std::uint64_t freed = 0;       // blocks given back, every thread
};

AllocationCount allocationsSoFar();

// From now on, writes the call stack of each of the next `count`
// allocations made on this thread to standard error: the way to find where
// steady-state allocations come from.
void traceAllocations(int count);

}  // namespace bench
