// A program written against opengl32 alone that says when the system
// folder's opengl32.dll is loaded: at its start (before any OpenGL call),
// and after eight threads made their first OpenGL calls at once. A drop-in
// opengl32.dll beside it loads the system's only at the first call, never
// while the loader runs its DllMain.
//
// usage: dropin_loading.exe
#include <windows.h>
#include <GL/gl.h>

#include <cstdio>
#include <cwchar>

namespace {

bool systemModuleLoaded() {
    static const wchar_t file[] = L"\\opengl32.dll";
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + sizeof file / sizeof file[0] > MAX_PATH) return false;
    std::wcscpy(path + length, file);
    return GetModuleHandleW(path) != nullptr;
}

HANDLE go = nullptr;

// Calls without a context, which the driver ignores: only their lookups matter.
DWORD WINAPI firstCall(LPVOID which) {
    WaitForSingleObject(go, INFINITE);
    switch (reinterpret_cast<INT_PTR>(which) % 4) {
    case 0:
        glFlush();
        break;
    case 1:
        glFinish();
        break;
    case 2:
        glClearColor(0, 0, 0, 0);
        break;
    default:
        glShadeModel(GL_FLAT);
        break;
    }
    return 0;
}

}  // namespace

int main() {
    std::printf("at start: %s\n", systemModuleLoaded() ? "loaded" : "not loaded");
    go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE threads[8];
    for (INT_PTR each = 0; each < 8; ++each)
        threads[each] = CreateThread(nullptr, 0, firstCall, reinterpret_cast<LPVOID>(each), 0, nullptr);
    SetEvent(go);
    WaitForMultipleObjects(8, threads, TRUE, INFINITE);
    std::printf("after the first calls: %s\n", systemModuleLoaded() ? "loaded" : "not loaded");
    return 0;
}
