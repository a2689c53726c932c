// The GLX functions the preload library takes over: glXGetProcAddress
// (ARB), which hands out the emulation's and the library's own functions
// before libGL's, and the context calls the emulation must follow (made
// current, destroyed, created sharing another's lists). Each calls libGL's.
#include "emulation/emulation.h"
#include "emulation/named_functions.h"
#include "platform/linux/libgl/glx.h"
#include "platform/linux/preload/interposed_gl.h"
#include "platform/linux/preload/next_gl.h"

extern "C" {
// These first declarations give the definitions below C linkage, so their symbols carry libGL's
// plain names and a program's direct calls can bind to them.
PRELOAD_EXPORT PROC glXGetProcAddress(const GLubyte* name);
PRELOAD_EXPORT PROC glXGetProcAddressARB(const GLubyte* name);
PRELOAD_EXPORT Bool glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context);
PRELOAD_EXPORT Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read, GLXContext context);
PRELOAD_EXPORT void glXDestroyContext(Display* display, GLXContext context);
PRELOAD_EXPORT GLXContext glXCreateContext(Display* display, XVisualInfo* visual, GLXContext shareList, Bool direct);
PRELOAD_EXPORT GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int renderType,
                                              GLXContext shareList, Bool direct);
}

namespace {

// The context pointer itself serves as the handle. It does not point to an HGLRC's structure, so
// it may be compared and passed on but not dereferenced as one.
HGLRC handle(GLXContext context) { return reinterpret_cast<HGLRC>(context); }

// The emulation asks libGL through these from the first context made current on.
void useDriverOnce() {
    // The static's initialiser runs once, even with several threads arriving together; the comma
    // expression makes the call and yields true to store.
    static const bool installed = (emulation::useDriver(preload::emulationDriver()), true);
    (void)installed;
}

// After a failed call the former context stays current, so the emulation is told nothing. A
// successful release passes a null context on. The driver is installed first, so that it is in
// place when the emulation hears of its first context.
void madeCurrent(Bool made, GLXContext context) {
    if (!made) return;
    useDriverOnce();
    emulation::contextMadeCurrent(handle(context));
}

// Reports the sharing only when creation worked and a share context was given, the existing
// context first and the new one second. The result comes back unchanged, so callers can wrap their
// driver call in this.
GLXContext created(GLXContext context, GLXContext shareList) {
    if (context && shareList) emulation::contextsShareLists(handle(shareList), handle(context));
    return context;
}

using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

// glXCreateContextAttribsARB, which a program finds only by name.
GLXContext createContextAttribs(Display* display, GLXFBConfig config, GLXContext shareList, Bool direct,
                                const int* attributes) {
    static const auto driver = reinterpret_cast<CreateContextAttribs>(
        reinterpret_cast<void (*)()>(preload::driverProcAddress("glXCreateContextAttribsARB")));
    // Without the driver's function the answer is null, the same as for a creation that failed.
    if (!driver) return nullptr;
    return created(driver(display, config, shareList, direct, attributes), shareList);
}

}  // namespace

// createContextAttribs has internal linkage, so this table is what makes it reachable, under its
// GLX name. A function missing here would be handed out by glXGetProcAddressARB as the driver's
// own, and the emulation would not hear of its calls.
PROC preload::ownGLXFunction(const char* name) {
    using emulation::asProc;
    static const emulation::NamedFunction functions[] = {
        {"glXGetProcAddress", asProc(glXGetProcAddress)},
        {"glXGetProcAddressARB", asProc(glXGetProcAddressARB)},
        {"glXMakeCurrent", asProc(glXMakeCurrent)},
        {"glXMakeContextCurrent", asProc(glXMakeContextCurrent)},
        {"glXDestroyContext", asProc(glXDestroyContext)},
        {"glXCreateContext", asProc(glXCreateContext)},
        {"glXCreateNewContext", asProc(glXCreateNewContext)},
        {"glXCreateContextAttribsARB", asProc(createContextAttribs)},
    };
    return emulation::findNamed(functions, name);
}

// The order decides who answers: the emulation, then the library's GL and GLX functions, and the
// driver only for names none of them has. Asking the driver first would give the program pointers
// that bypass the tracking of contexts below.
PROC glXGetProcAddressARB(const GLubyte* name) {
    const char* text = reinterpret_cast<const char*>(name);
    if (!text) return nullptr;
    if (PROC emulated = emulation::procAddress(text)) return emulated;
    if (PROC own = preload::ownGLFunction(text)) return own;
    if (PROC glx = preload::ownGLXFunction(text)) return glx;
    return preload::driverProcAddress(text);
}

PROC glXGetProcAddress(const GLubyte* name) { return glXGetProcAddressARB(name); }

Bool glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context) {
    // The driver's function is fetched through next because calling glXMakeCurrent by its name
    // here would enter this function again.
    static const auto driver = preload::next<Bool (*)(Display*, GLXDrawable, GLXContext)>("glXMakeCurrent");
    const Bool made = driver(display, drawable, context);
    madeCurrent(made, context);
    return made;
}

// The emulation follows the context alone; the separate read drawable matters only to the driver.
Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read, GLXContext context) {
    static const auto driver =
        preload::next<Bool (*)(Display*, GLXDrawable, GLXDrawable, GLXContext)>("glXMakeContextCurrent");
    const Bool made = driver(display, draw, read, context);
    madeCurrent(made, context);
    return made;
}

void glXDestroyContext(Display* display, GLXContext context) {
    static const auto driver = preload::next<void (*)(Display*, GLXContext)>("glXDestroyContext");
    // The emulation is told while the handle still names an existing context. Once the driver has
    // freed it, a new context could be given the same address and be mistaken for the old one.
    emulation::contextDestroyed(handle(context));
    driver(display, context);
}

GLXContext glXCreateContext(Display* display, XVisualInfo* visual, GLXContext shareList, Bool direct) {
    static const auto driver =
        preload::next<GLXContext (*)(Display*, XVisualInfo*, GLXContext, Bool)>("glXCreateContext");
    return created(driver(display, visual, shareList, direct), shareList);
}

GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int renderType, GLXContext shareList,
                               Bool direct) {
    static const auto driver =
        preload::next<GLXContext (*)(Display*, GLXFBConfig, int, GLXContext, Bool)>("glXCreateNewContext");
    // A context made from a framebuffer configuration shares lists as one made from a visual does,
    // so it is reported in the same way.
    return created(driver(display, config, renderType, shareList, direct), shareList);
}
