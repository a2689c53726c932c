// The system libGL's own entry points, for the preload library: each found
// by name after the preload in the program's search order (or in libGL
// itself, when the program loaded it privately).
#pragma once

#include "emulation/gl_names.h"

namespace preload {

// The C library's dlsym, past the library's own (loader_lookups.cpp).
using DlsymFunction = void* (*)(void*, const char*);
DlsymFunction systemDlsym();
void* systemLookUp(void* handle, const char* name);

// The next definition of the function of that name, or null.
void* nextFunction(const char* name);

template <typename Function>
Function next(const char* name) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(nextFunction(name)));
}

// libGL's glXGetProcAddressARB: any of its entry points by name, or null.
PROC driverProcAddress(const char* name);

}  // namespace preload
