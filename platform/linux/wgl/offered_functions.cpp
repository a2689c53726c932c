#include "platform/linux/wgl/offered_functions.h"

#include "platform/linux/libgl/realgl.h"
#include "platform/linux/seams/seams.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace offeredFunctions {
namespace {

// The extensions whose functions the layer hands out, with their functions.
const struct {
    const char* extension;
    const char* functions[16];
} extensionFunctions[] = {
    {"GL_ARB_multitexture", {"glActiveTextureARB", "glClientActiveTextureARB"}},
    {"GL_EXT_blend_minmax", {"glBlendEquationEXT"}},
    {"GL_NV_register_combiners",
     {"glCombinerParameterfvNV", "glCombinerParameterivNV", "glCombinerParameterfNV", "glCombinerParameteriNV",
      "glCombinerInputNV", "glCombinerOutputNV", "glFinalCombinerInputNV", "glGetCombinerInputParameterfvNV",
      "glGetCombinerInputParameterivNV", "glGetCombinerOutputParameterfvNV", "glGetCombinerOutputParameterivNV",
      "glGetFinalCombinerInputParameterfvNV", "glGetFinalCombinerInputParameterivNV"}},
    {"GL_NV_register_combiners2", {"glCombinerStageParameterfvNV", "glGetCombinerStageParameterfvNV"}},
};

// glMultiTexCoord{1234}{dfis}[v]ARB, the other 32 of ARB_multitexture.
bool multiTexCoordARB(const char* name) {
    char components = 0, type = 0;
    char rest[8] = {};
    return std::sscanf(name, "glMultiTexCoord%c%c%7s", &components, &type, rest) == 3 && components >= '1' &&
           components <= '4' && type != 0 && std::strchr("dfis", type) &&
           (std::strcmp(rest, "ARB") == 0 || std::strcmp(rest, "vARB") == 0);
}

// The extension that brings the function, or null when the layer does not know it.
const char* extensionOf(const char* name) {
    if (multiTexCoordARB(name)) return "GL_ARB_multitexture";
    for (const auto& entry : extensionFunctions) {
        for (const char* function : entry.functions) {
            if (function && std::strcmp(function, name) == 0) return entry.extension;
        }
    }
    return nullptr;
}

// Extension functions end with their vendor's letters (ARB, EXT, NV, ...).
bool hasExtensionSuffix(const char* name) {
    const std::size_t length = std::strlen(name);
    std::size_t capitals = 0;
    while (capitals < length && std::isupper(static_cast<unsigned char>(name[length - 1 - capitals]))) ++capitals;
    return capitals >= 2;
}

bool driverListsExtension(const char* extension) {
    const char* names = reinterpret_cast<const char*>(realgl::glGetString(GL_EXTENSIONS));
    if (!names || seams::extensionHidden(extension)) return false;
    const std::size_t length = std::strlen(extension);
    for (const char* at = std::strstr(names, extension); at; at = std::strstr(at + 1, extension)) {
        const bool starts = at == names || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// libGL names every OpenGL function it can dispatch; the driver fills in those it has.
bool libGLHas(const char* name) {
    static void* const libGL = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    return libGL && dlsym(libGL, name);
}

}  // namespace

bool offered(const char* name) {
    if (const char* extension = extensionOf(name)) return driverListsExtension(extension);
    return !hasExtensionSuffix(name) && libGLHas(name);
}

}  // namespace offeredFunctions
