/*
 * Replaces the C allocation functions with versions that first count the request and then pass it
 * on to glibc's own entry points. Two atomics hold the process totals and a thread-local counter
 * the calling thread's share; allocationsSoFar reads all three, so the cost of a stretch of code
 * is the difference of two readings. traceAllocations arms a thread-local countdown that count()
 * runs down, writing one stack for each step.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

// glibc's own allocator, under the names it exports for exactly this use.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::uint64_t> allAllocations{0};
std::atomic<std::uint64_t> allFrees{0};
thread_local std::uint64_t threadAllocations = 0;
thread_local int tracesLeft = 0;
thread_local bool tracing = false;

// Taking a stack may itself allocate, which comes back through count(); the tracing flag stops
// that recursion. backtrace_symbols_fd writes straight to the descriptor, where backtrace_symbols
// would call malloc.
void writeTrace() {
    if (tracing) return;
    tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    const char separator[] = "---- allocation\n";
    if (write(STDERR_FILENO, separator, sizeof separator - 1) < 0) {
    }
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tracing = false;
}

void count() {
    // Relaxed order is enough, as no other data is published through these counters; only the sums
    // matter.
    allAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    if (tracesLeft > 0 && !tracing) {
        --tracesLeft;
        writeTrace();
    }
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}

void* calloc(std::size_t countOf, std::size_t size) {
    count();
    return __libc_calloc(countOf, size);
}

// The block it takes counts as freed, the block it returns (none for a
// size of 0) as allocated.
void* realloc(void* block, std::size_t size) {
    if (block) allFrees.fetch_add(1, std::memory_order_relaxed);
    if (!block || size != 0) count();
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    count();
    void* block = __libc_memalign(alignment, size);
    // On failure *result is left untouched and the error is the return value.
    if (!block) return 12;  // ENOMEM
    *result = block;
    return 0;
}

void free(void* block) {
    if (block) allFrees.fetch_add(1, std::memory_order_relaxed);
    __libc_free(block);
}

}  // extern "C"

namespace bench {

AllocationCount allocationsSoFar() {
    return AllocationCount{allAllocations.load(std::memory_order_relaxed), threadAllocations,
                           allFrees.load(std::memory_order_relaxed)};
}

void traceAllocations(int countOf) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a traced call
    tracesLeft = countOf;
}

}  // namespace bench
