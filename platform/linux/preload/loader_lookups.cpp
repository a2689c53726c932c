// dlsym, for programs that load libGL themselves and look its functions up
// in that handle, as SDL2 and GLFW do: on a handle of libGL (or of GLVND's
// libGLX and libOpenGL) a function the library defines is its own, the way
// it would be for a program linked against libGL. Every other lookup gets
// the C library's answer, RTLD_NEXT searching past the caller's object as
// it would without the library in between.
#include "platform/linux/preload/interposed_gl.h"
#include "platform/linux/preload/next_gl.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

extern "C" {
PRELOAD_EXPORT void* dlsym(void* handle, const char* name);
}

namespace {

link_map* objectOf(const void* address) {
    Dl_info info;
    link_map* object = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP)) return nullptr;
    return object;
}

bool isGLLibrary(void* handle) {
    const char* path = static_cast<link_map*>(handle)->l_name;
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    const char* file = slash ? slash + 1 : path;
    if (!file) return false;
    for (const char* prefix : {"libGL.so", "libGLX.so", "libOpenGL.so"}) {
        if (std::strncmp(file, prefix, std::strlen(prefix)) == 0) return true;
    }
    return false;
}

// RTLD_NEXT for the caller: the first object after it in load order that
// defines the name. A glibc handle is its object's link_map.
void* nextAfter(const void* caller, const char* name) {
    link_map* callerObject = objectOf(caller);
    if (!callerObject) return preload::systemLookUp(RTLD_NEXT, name);
    for (link_map* object = callerObject->l_next; object; object = object->l_next) {
        void* found = preload::systemLookUp(object, name);
        // Asked again, so that dlerror is left as a found symbol leaves it.
        if (found && objectOf(found) == object) return preload::systemLookUp(object, name);
    }
    return nullptr;  // dlerror keeps the C library's words from the last object asked
}

}  // namespace

void* dlsym(void* handle, const char* name) {
    if (handle == RTLD_NEXT) return nextAfter(__builtin_return_address(0), name);
    PROC own = handle != RTLD_DEFAULT && isGLLibrary(handle) ? preload::ownFunction(name) : nullptr;
    void* found = preload::systemLookUp(handle, name);
    return found && own ? reinterpret_cast<void*>(own) : found;
}
