// dlsym, for programs that load libGL themselves and look its functions up
// in that handle, as SDL2 and GLFW do: on a handle of libGL (or of GLVND's
// libGLX and libOpenGL) a function the library defines is its own, the way
// it would be for a program linked against libGL. Every other lookup gets
// the C library's answer, as it would without the library in between.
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

// A glibc handle is its object's link_map.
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

}  // namespace

// For RTLD_NEXT and RTLD_DEFAULT the C library reads its caller from the
// return address (whose next object, whose scope), so every lookup but one
// in libGL ends in a jump (a sibling call) that leaves the program's return
// address in place: the answer is the one the program would have had.
__attribute__((optimize("optimize-sibling-calls"))) void* dlsym(void* handle, const char* name) {
    if (handle == RTLD_NEXT || handle == RTLD_DEFAULT || !isGLLibrary(handle))
        return preload::systemDlsym()(handle, name);
    PROC own = preload::ownFunction(name);
    void* found = preload::systemLookUp(handle, name);
    return found && own ? reinterpret_cast<void*>(own) : found;
}
