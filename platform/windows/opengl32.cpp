#include "platform/windows/opengl32.h"

#include "emulation/driver.h"

#include <cwchar>
#include <iterator>

namespace platform::windows::opengl32 {

namespace {

// By its full path in the system folder, never by its name: a program's own
// folder may hold another opengl32.dll (the drop-in one, which is this code).
bool systemModulePath(wchar_t (&path)[MAX_PATH]) {
    static const wchar_t file[] = L"\\opengl32.dll";
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + std::size(file) > MAX_PATH) return false;
    std::wcscpy(path + length, file);
    return true;
}

HMODULE loadSystemModule() {
    wchar_t path[MAX_PATH];
    return systemModulePath(path) ? LoadLibraryW(path) : nullptr;
}

// A function's static is made once, the other threads waiting for it.
HMODULE systemModule() {
    static const HMODULE module = loadSystemModule();
    return module;
}

template <typename Function>
Function asFunction(FARPROC address) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

template <typename Function>
Function lookUp(const char* name) {
    return asFunction<Function>(systemEntryPoint(name));
}

}  // namespace

FARPROC systemEntryPoint(const char* name) {
    const HMODULE module = systemModule();
    return module ? GetProcAddress(module, name) : nullptr;
}

bool systemModulePresent() {
    wchar_t path[MAX_PATH];
    return systemModulePath(path) && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

#define GL_FUNCTION(ret, name, params, args)                                                                           \
    ret APIENTRY name params {                                                                                         \
        static const auto entry = lookUp<ret(APIENTRY*) params>(#name);                                                \
        return entry args;                                                                                             \
    }
#define WGL_FUNCTION(ret, name, params, args)                                                                          \
    ret WINAPI name params {                                                                                           \
        static const auto entry = lookUp<ret(WINAPI*) params>(#name);                                                  \
        return entry args;                                                                                             \
    }
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
#include "platform/windows/interposed_wgl.inc"
namespace {
// The driver's calls the emulation makes that the program does not take over.
GL_FUNCTION(GLuint, glGenLists, (GLsizei range), (range))
GL_FUNCTION(void, glGetTexLevelParameteriv, (GLenum target, GLint level, GLenum name, GLint* values),
            (target, level, name, values))
GL_FUNCTION(void, glGetTexParameteriv, (GLenum target, GLenum name, GLint* values), (target, name, values))
}  // namespace
#undef WGL_FUNCTION
#undef GL_FUNCTION

namespace {

// Some drivers answer a name they lack with 1, 2, 3 or -1 instead of null.
bool validAddress(PROC address) {
    const INT_PTR value = reinterpret_cast<INT_PTR>(address);
    return value != 0 && value != 1 && value != 2 && value != 3 && value != -1;
}

// wglGetProcAddress answers for the current context's driver, but only for
// functions after OpenGL 1.1; those the module exports itself.
PROC APIENTRY driverProcAddress(const char* name) {
    const PROC address = wglGetProcAddress(name);
    if (validAddress(address)) return address;
    return asFunction<PROC>(systemEntryPoint(name));
}

emulation::DriverEntryPoints emulationDriver() {
    emulation::DriverEntryPoints entryPoints;
    entryPoints.getIntegerv = glGetIntegerv;
    entryPoints.getString = glGetString;
    entryPoints.isEnabled = glIsEnabled;
    entryPoints.genLists = glGenLists;
    entryPoints.newList = glNewList;
    entryPoints.endList = glEndList;
    entryPoints.callList = glCallList;
    entryPoints.deleteLists = glDeleteLists;
    entryPoints.procAddress = driverProcAddress;
    entryPoints.getTexLevelParameteriv = glGetTexLevelParameteriv;
    entryPoints.getTexParameteriv = glGetTexParameteriv;
    return entryPoints;
}

// Only the functions' addresses: nothing is looked up until a call needs it.
struct EmulationDriver {
    EmulationDriver() { emulation::useDriver(emulationDriver()); }
} emulationDriverInstalled;

}  // namespace

}  // namespace platform::windows::opengl32
