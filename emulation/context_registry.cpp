#include "emulation/context_registry.h"

#include "emulation/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

namespace emulation {

namespace registry {

namespace {

struct Registry {
    std::unordered_map<HGLRC, std::unique_ptr<ContextRecord>> records;
    HGLRC currentContext = nullptr;
    ContextRecord* currentRecord = nullptr;
};

Registry& theRegistry() {
    static Registry registry;
    return registry;
}

bool offersExtension(const GLubyte* extensions, const char* wanted) {
    std::istringstream names(reinterpret_cast<const char*>(extensions));
    std::string name;
    while (names >> name) {
        if (name == wanted) return true;
    }
    return false;
}

// The driver's OpenGL version as major * 10 + minor, from the start of its version string.
int driverVersion() {
    const GLubyte* version = driver::glGetString(GL_VERSION);
    int major = 0;
    int minor = 0;
    if (!version || std::sscanf(reinterpret_cast<const char*>(version), "%d.%d", &major, &minor) != 2) return 11;
    return major * 10 + minor;
}

// The texture targets the driver has, so that a draw asks it about no other.
unsigned textureTargets(const GLubyte* extensions) {
    // GLSL ES programs sample through the stage's 2D sampling function.
    if (driver::language().es()) return targetBit(TARGET_2D);
    const int version = driverVersion();
    unsigned targets = targetBit(TARGET_1D) | targetBit(TARGET_2D);
    if (version >= 12 || offersExtension(extensions, "GL_EXT_texture3D")) targets |= targetBit(TARGET_3D);
    if (version >= 13 || offersExtension(extensions, "GL_ARB_texture_cube_map") ||
        offersExtension(extensions, "GL_EXT_texture_cube_map")) {
        targets |= targetBit(TARGET_CUBE_MAP);
    }
    // The programs sample a rectangle through the ARB extension's GLSL names.
    if (offersExtension(extensions, "GL_ARB_texture_rectangle")) targets |= targetBit(TARGET_RECTANGLE);
    return targets;
}

GLint driverInteger(GLenum pname, GLint fallback) {
    GLint value = fallback;
    driver::glGetIntegerv(pname, &value);
    return value;
}

bool startsWith(const GLubyte* text, const char* prefix) {
    return text && std::strncmp(reinterpret_cast<const char*>(text), prefix, std::strlen(prefix)) == 0;
}

// Whether the driver lists the extension through glGetStringi (OpenGL 3.0 on).
bool listsByIndex(const char* wanted) {
    using GetStringi = const GLubyte*(APIENTRY*)(GLenum, GLuint);
    const auto getStringi =
        reinterpret_cast<GetStringi>(reinterpret_cast<void (*)()>(driver::procAddress("glGetStringi")));
    const GLint count = driverInteger(NUM_EXTENSIONS, 0);
    for (GLint i = 0; getStringi && i < count; ++i) {
        const GLubyte* name = getStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (name && std::strcmp(reinterpret_cast<const char*>(name), wanted) == 0) return true;
    }
    return false;
}

// An OpenGL ES context, or a core profile one, has no fixed-function
// pipeline for the programs to stand in, and refuses the queries below:
// the emulation keeps out of it without a word.
bool hasFixedFunction(int version) {
    if (driver::language().es()) return true;  // the platform's own fixed-function stage
    if (startsWith(driver::glGetString(GL_VERSION), "OpenGL ES")) return false;
    if (version >= 32) return (driverInteger(CONTEXT_PROFILE_MASK, 0) & CONTEXT_CORE_PROFILE_BIT) == 0;
    if (version == 31) return listsByIndex("GL_ARB_compatibility");
    return true;
}

// Asks the driver, once the context is current in it, what the record depends on.
void probe(ContextRecord& record) {
    record.version = driverVersion();
    if (!hasFixedFunction(record.version)) {
        record.probed = true;
        return;
    }
    const GLubyte* extensions = driver::glGetString(GL_EXTENSIONS);
    if (!extensions) return;
    record.native = offersExtension(extensions, "GL_NV_register_combiners");
    record.textureTargets = textureTargets(extensions);
    record.comparesDepth = record.version >= 14 || offersExtension(extensions, "GL_ARB_shadow");
    record.textureUnits = std::clamp(driverInteger(MAX_TEXTURE_UNITS, 1), 1, MAX_TEXTURE_REGISTERS);
    record.maxAttributeDepth = driverInteger(GL_MAX_ATTRIB_STACK_DEPTH, 16);
    if (!record.native) record.buildsPrograms = driverBuildsPrograms(record.textureUnits);
    record.probed = true;
}

}  // namespace

void madeCurrent(HGLRC context) {
    Registry& registry = theRegistry();
    registry.currentContext = context;
    registry.currentRecord = nullptr;
}

void destroyed(HGLRC context) {
    Registry& registry = theRegistry();
    registry.records.erase(context);
    if (registry.currentContext == context) madeCurrent(nullptr);
}

// Either context may not have been current yet: its record is made here,
// and asks the driver only once it is current.
void shareLists(HGLRC existing, HGLRC joining) {
    Registry& registry = theRegistry();
    std::unique_ptr<ContextRecord>& from = registry.records[existing];
    if (!from) from = std::make_unique<ContextRecord>();
    std::unique_ptr<ContextRecord>& to = registry.records[joining];
    if (!to) to = std::make_unique<ContextRecord>();
    to->lists = from->lists;
}

ContextRecord* current() {
    Registry& registry = theRegistry();
    if (registry.currentRecord || !registry.currentContext) return registry.currentRecord;
    std::unique_ptr<ContextRecord>& record = registry.records[registry.currentContext];
    if (!record) record = std::make_unique<ContextRecord>();
    if (!record->probed) probe(*record);
    registry.currentRecord = record.get();
    return registry.currentRecord;
}

ContextRecord* emulating() {
    ContextRecord* record = current();
    return record && !record->native && record->buildsPrograms ? record : nullptr;
}

}  // namespace registry

}  // namespace emulation
