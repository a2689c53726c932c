// Preloaded into a program on llvmpipe, it tells which draws make the driver
// compile code with LLVM and what each compilation costs. It stands in for
// two entry points of LLVM's C interface that llvmpipe calls for every module
// it compiles: LLVMRunPasses (the optimisation) and LLVMGetPointerToGlobal,
// whose first call on a module generates its machine code. A module the
// driver finds in its disk cache skips the passes and shows only its
// loading, when that takes longer than the threshold below. Each is one line on
// standard error: the milliseconds of each part, the running count and total,
// and the innermost calls of the main program as offsets into it, for
// `addr2line -f -C -i -e PROGRAM OFFSET...`.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

namespace {

using Clock = std::chrono::steady_clock;

// Below this a lookup found code generated already.
constexpr double codeGenerationThresholdMs = 0.2;
constexpr int framesShown = 4;

double passesMs = 0;
int modulesCompiled = 0;
double totalMs = 0;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::uintptr_t mainProgramBase() {
    static std::uintptr_t base = [] {
        link_map* map = nullptr;
        void* self = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
        if (!self || dlinfo(self, RTLD_DI_LINKMAP, &map) != 0 || !map) return std::uintptr_t{0};
        return static_cast<std::uintptr_t>(map->l_addr);
    }();
    return base;
}

bool inMainProgram(void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 && reinterpret_cast<std::uintptr_t>(info.dli_fbase) == mainProgramBase();
}

void printCallers() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    int shown = 0;
    for (int i = 0; i < count && shown < framesShown; ++i) {
        if (!inMainProgram(frames[i])) continue;
        // A return address: the call is the instruction before it.
        std::fprintf(stderr, " +0x%zx", reinterpret_cast<std::uintptr_t>(frames[i]) - mainProgramBase() - 1);
        ++shown;
    }
}

void reportModule(double codeMs) {
    ++modulesCompiled;
    totalMs += passesMs + codeMs;
    std::fprintf(stderr, "jit_compile_probe: module %d: passes %.2f ms, code %.2f ms (all so far %.1f ms); calls",
                 modulesCompiled, passesMs, codeMs, totalMs);
    printCallers();
    std::fprintf(stderr, "\n");
    passesMs = 0;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void* LLVMGetPointerToGlobal(void* engine, void* global) {
    using GetPointer = void* (*)(void*, void*);
    static const GetPointer getPointer = next<GetPointer>("LLVMGetPointerToGlobal");
    const Clock::time_point start = Clock::now();
    void* const pointer = getPointer ? getPointer(engine, global) : nullptr;
    const double elapsed = millisecondsSince(start);
    if (elapsed > codeGenerationThresholdMs) reportModule(elapsed);
    return pointer;
}

void* LLVMRunPasses(void* module, const char* passes, void* targetMachine, void* options) {
    using RunPasses = void* (*)(void*, const char*, void*, void*);
    static const RunPasses runPasses = next<RunPasses>("LLVMRunPasses");
    const Clock::time_point start = Clock::now();
    void* const error = runPasses ? runPasses(module, passes, targetMachine, options) : nullptr;
    passesMs += millisecondsSince(start);
    return error;
}

}  // extern "C"
