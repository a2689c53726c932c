/*
 * Prints the core count and LP_NUM_THREADS, showing an empty value as "unset" just like a missing
 * one.
 */
#include "bench/machine.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace bench {

void printMachine() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("cores: %u   LP_NUM_THREADS: %s\n", std::thread::hardware_concurrency(),
                threads && *threads ? threads : "unset");
    std::fflush(stdout);
}

}  // namespace bench
