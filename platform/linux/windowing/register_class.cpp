// Window classes: a registry by name. As on Windows, names are compared
// without regard to case, and a name may also be the atom RegisterClassA
// returned, passed as a small integer in place of a pointer.
#include "platform/linux/windowing/window_classes.h"

#include "platform/linux/seams/seams.h"

#include <cstdint>
#include <list>
#include <strings.h>

namespace windowClasses {
namespace {

std::list<WindowClass>& registry() {
    static std::list<WindowClass> classes;
    return classes;
}

bool isAtom(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }

bool sameName(const WindowClass& windowClass, LPCSTR name) {
    if (isAtom(name)) return windowClass.atom == reinterpret_cast<std::uintptr_t>(name);
    return strcasecmp(windowClass.name.c_str(), name) == 0;
}

ATOM nextAtom() {
    static ATOM last = 0xC000;
    return last++;
}

// A null instance stands for the program itself.
HINSTANCE moduleOf(HINSTANCE instance) { return instance ? instance : GetModuleHandleA(nullptr); }

}  // namespace

WindowClass* find(LPCSTR name) {
    if (!name) return nullptr;
    for (WindowClass& windowClass : registry()) {
        if (sameName(windowClass, name)) return &windowClass;
    }
    return nullptr;
}

}  // namespace windowClasses

using windowClasses::WindowClass;

ATOM WINAPI RegisterClassA(const WNDCLASSA* description) {
    if (seams::callFails("RegisterClassA")) return 0;
    seams::stallCall("RegisterClassA");
    if (!description || !description->lpfnWndProc || !description->lpszClassName) return 0;
    const LPCSTR name = description->lpszClassName;
    if (reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF || *name == '\0') return 0;
    if (windowClasses::find(name)) return 0;

    WindowClass windowClass;
    windowClass.name = name;
    windowClass.atom = windowClasses::nextAtom();
    windowClass.style = description->style;
    windowClass.windowProc = description->lpfnWndProc;
    windowClass.instance = windowClasses::moduleOf(description->hInstance);
    windowClasses::registry().push_back(windowClass);
    return windowClass.atom;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    if (seams::callFails("UnregisterClassA")) return FALSE;
    WindowClass* windowClass = windowClasses::find(className);
    if (!windowClass || windowClass->instance != windowClasses::moduleOf(instance)) return FALSE;
    if (windowClass->liveWindows > 0) return FALSE;
    windowClasses::registry().remove_if([windowClass](const WindowClass& each) { return &each == windowClass; });
    return TRUE;
}
