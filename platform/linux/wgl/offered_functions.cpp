#include "platform/linux/wgl/offered_functions.h"

#include "platform/linux/libgl/realgl.h"
#include "platform/linux/seams/seams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace offeredFunctions {
namespace {

struct DefinedFunction {
    const char* name;
    int coreVersion;         // major * 10 + minor; 0: never core
    const char* extensions;  // the extensions that define it, one space between each two
};

// Which version and extensions define each function, from the Khronos
// registry (tools/gl-function-table/generate), sorted by name.
const DefinedFunction definedFunctions[] = {
#define GL_FUNCTION_ROW(name, version, extensions) {name, version, extensions},
#include "platform/linux/wgl/gl_function_table.inc"
#undef GL_FUNCTION_ROW
};

const DefinedFunction* definitionOf(const char* name) {
    const auto before = [](const DefinedFunction& row, const char* key) { return std::strcmp(row.name, key) < 0; };
    const auto found = std::lower_bound(std::begin(definedFunctions), std::end(definedFunctions), name, before);
    return found != std::end(definedFunctions) && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

// The current context's OpenGL version as major * 10 + minor.
int contextVersion() {
    const char* version = reinterpret_cast<const char*>(realgl::glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

bool listed(const char* names, const char* name, std::size_t length) {
    for (const char* at = std::strstr(names, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == names || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// Whether the driver's extension string (less what a test hides) lists one of the names.
bool driverListsOneOf(const char* extensions) {
    const char* names = reinterpret_cast<const char*>(realgl::glGetString(GL_EXTENSIONS));
    if (!names) return false;
    for (const char* at = extensions; *at;) {
        const std::size_t length = std::strcspn(at, " ");
        const std::string extension(at, length);
        if (!seams::extensionHidden(extension.c_str()) && listed(names, extension.c_str(), length)) return true;
        at += length;
        if (*at == ' ') ++at;
    }
    return false;
}

}  // namespace

bool offered(const char* name) {
    const DefinedFunction* function = definitionOf(name);
    if (!function) return false;
    if (function->coreVersion != 0 && function->coreVersion <= contextVersion()) return true;
    return driverListsOneOf(function->extensions);
}

}  // namespace offeredFunctions
