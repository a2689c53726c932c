#include "platform/linux/preload/next_gl.h"

#include <dlfcn.h>

#include <initializer_list>

namespace preload {

// The library defines dlsym itself (loader_lookups.cpp); its own lookups go
// to the C library's, found by version: the newest first.
DlsymFunction systemDlsym() {
    static const DlsymFunction found = [] {
        for (const char* version : {"GLIBC_2.34", "GLIBC_2.2.5", "GLIBC_2.17", "GLIBC_2.0"}) {
            if (void* function = dlvsym(RTLD_NEXT, "dlsym", version)) return reinterpret_cast<DlsymFunction>(function);
        }
        return DlsymFunction(nullptr);
    }();
    return found;
}

namespace {

// A program may load libGL with dlopen and keep it out of the global scope.
void* libGL() {
    static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    return library;
}

}  // namespace

void* systemLookUp(void* handle, const char* name) { return systemDlsym()(handle, name); }

void* nextFunction(const char* name) {
    if (void* found = systemLookUp(RTLD_NEXT, name)) return found;
    return libGL() ? systemLookUp(libGL(), name) : nullptr;
}

PROC driverProcAddress(const char* name) {
    static const auto lookUp = next<PROC (*)(const GLubyte*)>("glXGetProcAddressARB");
    return lookUp ? lookUp(reinterpret_cast<const GLubyte*>(name)) : nullptr;
}

}  // namespace preload
