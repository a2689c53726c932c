#include "platform/windows/opengl32.h"

#include "emulation/driver.h"

#include <cwchar>
#include <iterator>

namespace platform::windows::opengl32 {

namespace {

// By its full path in the system folder, never by its name: a program's own
// folder may hold another opengl32.dll (the drop-in one, which is this code).
HMODULE loadSystemModule() {
    static const wchar_t file[] = L"\\opengl32.dll";
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + std::size(file) > MAX_PATH) return nullptr;
    std::wcscpy(path + length, file);
    return LoadLibraryW(path);
}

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

#define GL_FUNCTION(ret, name, params, args) ret(APIENTRY* const name) params = lookUp<ret(APIENTRY*) params>(#name);
#define WGL_FUNCTION(ret, name, params, args) ret(WINAPI* const name) params = lookUp<ret(WINAPI*) params>(#name);
#define INTERPOSED_FUNCTION GL_FUNCTION
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
#include "platform/windows/interposed_wgl.inc"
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
    entryPoints.genLists = lookUp<GLuint(APIENTRY*)(GLsizei)>("glGenLists");
    entryPoints.newList = glNewList;
    entryPoints.endList = glEndList;
    entryPoints.callList = glCallList;
    entryPoints.deleteLists = glDeleteLists;
    entryPoints.procAddress = driverProcAddress;
    entryPoints.getTexLevelParameteriv =
        lookUp<void(APIENTRY*)(GLenum, GLint, GLenum, GLint*)>("glGetTexLevelParameteriv");
    entryPoints.getTexParameteriv = lookUp<void(APIENTRY*)(GLenum, GLenum, GLint*)>("glGetTexParameteriv");
    return entryPoints;
}

// Here, below the table's own initialisers, the entry points are known to be
// looked up when the emulation is handed them.
struct EmulationDriver {
    EmulationDriver() { emulation::useDriver(emulationDriver()); }
} emulationDriverInstalled;

}  // namespace

}  // namespace platform::windows::opengl32
