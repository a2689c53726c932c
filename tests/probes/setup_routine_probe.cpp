// Preloaded into the program: counts the triangle set-up routines Mesa's
// llvmpipe compiles with LLVM for each drawable (the one current in the
// thread that compiles), and at the first glXSwapBuffers writes
// "window N\nall M\n" to the file CALORITH_SETUP_PROBE_FILE names: N for the
// drawable swapped, M for all of them. llvmpipe keeps such a routine per
// context for each distinct set of fragment inputs, and none in its disk
// cache, so a draw whose inputs differ from every earlier one of its context
// pays for a compilation in the first frame. Without LLVM nothing is counted.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace {

using Drawable = unsigned long;

std::mutex guard;
std::map<Drawable, int> routines;
int allRoutines = 0;
thread_local Drawable current = 0;
bool reported = false;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isSetUpRoutine(void* global) {
    using Name = const char* (*)(void*, std::size_t*);
    static const Name name = reinterpret_cast<Name>(dlsym(RTLD_DEFAULT, "LLVMGetValueName2"));
    std::size_t length = 0;
    const char* text = name ? name(global, &length) : nullptr;
    const char prefix[] = "setup_variant";
    return text && length >= sizeof prefix - 1 && std::strncmp(text, prefix, sizeof prefix - 1) == 0;
}

void report(Drawable swapped) {
    const char* path = std::getenv("CALORITH_SETUP_PROBE_FILE");
    if (!path) return;
    std::FILE* file = std::fopen(path, "w");
    if (!file) return;
    std::fprintf(file, "window %d\nall %d\n", routines[swapped], allRoutines);
    std::fclose(file);
}

}  // namespace

extern "C" {

void* LLVMGetPointerToGlobal(void* engine, void* global) {
    using GetPointer = void* (*)(void*, void*);
    static const GetPointer getPointer = next<GetPointer>("LLVMGetPointerToGlobal");
    if (isSetUpRoutine(global)) {
        const std::lock_guard<std::mutex> lock(guard);
        ++routines[current];
        ++allRoutines;
    }
    return getPointer ? getPointer(engine, global) : nullptr;
}

int glXMakeContextCurrent(void* display, Drawable draw, Drawable read, void* context) {
    using Make = int (*)(void*, Drawable, Drawable, void*);
    static const Make make = next<Make>("glXMakeContextCurrent");
    current = draw;
    return make ? make(display, draw, read, context) : 0;
}

int glXMakeCurrent(void* display, Drawable drawable, void* context) {
    using Make = int (*)(void*, Drawable, void*);
    static const Make make = next<Make>("glXMakeCurrent");
    current = drawable;
    return make ? make(display, drawable, context) : 0;
}

void glXSwapBuffers(void* display, Drawable drawable) {
    using Swap = void (*)(void*, Drawable);
    static const Swap swap = next<Swap>("glXSwapBuffers");
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!reported) report(drawable);
        reported = true;
    }
    if (swap) swap(display, drawable);
}

}  // extern "C"
