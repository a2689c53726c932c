// A function by name, as wglGetProcAddress hands it out.
#pragma once

#include "platform/linux/win32.h"

#include <cstring>

struct NamedFunction {
    const char* name;
    PROC address;
};

template <typename Function>
PROC asProc(Function function) {
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

// The address of the named function in the table, or null.
template <std::size_t N>
PROC findNamed(const NamedFunction (&functions)[N], const char* name) {
    for (const NamedFunction& function : functions) {
        if (std::strcmp(function.name, name) == 0) return function.address;
    }
    return nullptr;
}
