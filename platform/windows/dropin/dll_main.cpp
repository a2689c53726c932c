// The drop-in opengl32.dll loads only where the system's own is there to
// forward to: otherwise the program is told at once that it cannot start,
// rather than crashing at its first OpenGL call. Only the file is looked for:
// loading a DLL here, under the loader's lock, may deadlock; the system's is
// loaded at the first call that needs it.
#include "platform/windows/opengl32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    return platform::windows::opengl32::systemModulePresent();
}
