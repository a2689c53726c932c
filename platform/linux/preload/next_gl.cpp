#include "platform/linux/preload/next_gl.h"

#include <dlfcn.h>

namespace preload {

namespace {

// A program may load libGL with dlopen and keep it out of the global scope.
void* libGL() {
    static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    return library;
}

}  // namespace

void* nextFunction(const char* name) {
    if (void* found = dlsym(RTLD_NEXT, name)) return found;
    return libGL() ? dlsym(libGL(), name) : nullptr;
}

PROC driverProcAddress(const char* name) {
    static const auto lookUp = next<PROC (*)(const GLubyte*)>("glXGetProcAddressARB");
    return lookUp ? lookUp(reinterpret_cast<const GLubyte*>(name)) : nullptr;
}

}  // namespace preload
