// A table of functions by name, the way GetProcAddress hands them out: the
// emulation's entry points and a platform's own functions.
#pragma once

#include "emulation/gl_names.h"

#include <cstddef>
#include <cstring>

namespace emulation {

struct NamedFunction {
    const char* name;
    PROC function;
};

template <typename Function>
PROC asProc(Function function) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

// The function of that name in the table, or null.
template <std::size_t N>
PROC findNamed(const NamedFunction (&table)[N], const char* name) {
    if (!name) return nullptr;
    for (const NamedFunction& entry : table) {
        if (std::strcmp(entry.name, name) == 0) return entry.function;
    }
    return nullptr;
}

}  // namespace emulation

// A table row for one INTERPOSED_FUNCTION of a list: its name and the function defined under it.
#define NAMED_FUNCTION_ROW(ret, name, params, args) {#name, ::emulation::asProc(name)},
