// Every export of the drop-in opengl32.dll that the interposition does not
// define itself: a call straight through to the system's opengl32.dll, its
// entry point looked up at the first call (never while the DLL loads).
#include "platform/windows/opengl32.h"

namespace {

template <typename Function>
Function systemFunction(const char* name) {
    // Through void(*)(), the generic function type, so the cast is not flagged.
    const FARPROC address = platform::windows::opengl32::systemEntryPoint(name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

// Signatures the Windows headers do not declare: gdi32 hands its
// pixel-format calls to these.
extern "C" {
int WINAPI wglChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*);
int WINAPI wglDescribePixelFormat(HDC, int, UINT, PIXELFORMATDESCRIPTOR*);
int WINAPI wglGetPixelFormat(HDC);
BOOL WINAPI wglSetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*);
BOOL WINAPI wglSwapBuffers(HDC);
}

#define FORWARDED_FUNCTION(ret, name, params, args)                                                                    \
    extern "C" ret WINAPI name params {                                                                                \
        static const auto inSystem = systemFunction<ret(WINAPI*) params>(#name);                                       \
        return inSystem args;                                                                                          \
    }
#include "platform/windows/dropin/forwarded.inc"
#undef FORWARDED_FUNCTION
