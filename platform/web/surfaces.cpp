#include "platform/web/surfaces.h"

#include "emulation/driver.h"
#include "fixed_function/fixed_function.h"
#include "platform/web/es_stage.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

namespace surfaces {

namespace {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webGL = 0;
bool refused = false;

template <typename Slot>
void lookUp(const char* name, Slot& slot) {
    slot = reinterpret_cast<Slot>(emscripten_webgl_get_proc_address(name));
}

PROC APIENTRY moduleProcAddress(const char* name) { return reinterpret_cast<PROC>(fixed_function::procAddress(name)); }

// The table is filled once, on the first call, which handOverDrivers makes just after the context
// became current.
const es3::DriverEntryPoints& gl() {
    static const es3::DriverEntryPoints table = [] {
        es3::DriverEntryPoints looked;
        es3::forEachEntryPoint(looked, [](const char* name, auto& slot) { lookUp(name, slot); });
        return looked;
    }();
    return table;
}

// The fixed-function module stands on WebGL 2; the combiner emulation's
// driver is the module.
void handOverDrivers() {
    fixed_function::useDriver(gl());
    fixed_function::prepareDriver();

    emulation::DriverEntryPoints module;
    module.getIntegerv = fixed_function::glGetIntegerv;
    module.getString = fixed_function::glGetString;
    module.isEnabled = fixed_function::glIsEnabled;
    module.genLists = fixed_function::glGenLists;
    module.newList = fixed_function::glNewList;
    module.endList = fixed_function::glEndList;
    module.callList = fixed_function::glCallList;
    module.deleteLists = fixed_function::glDeleteLists;
    module.procAddress = moduleProcAddress;
    module.language = esStage::shadingLanguage();
    module.language.unitSampling = fixed_function::unitSampling;
    emulation::useDriver(module);
}

}  // namespace

bool haveWebGL() {
    if (webGL > 0) return true;
    if (refused) return false;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The window draws straight into the canvas, whose buffers are the
    // pixel format's: RGBA8, depth 24, stencil 8, one sample. Its colours
    // are not premultiplied by its alpha, as a window's are not; what the
    // back buffer holds after a swap is undefined, as the pixel format says,
    // so the browser need not keep a copy of each frame.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    // WebGL 2 has all the page draws with; turning on every extension the
    // browser offers costs a round trip to the GPU process each.
    attributes.enableExtensionsByDefault = EM_FALSE;
    webGL = emscripten_webgl_create_context("#canvas", &attributes);
    if (webGL <= 0 || emscripten_webgl_make_context_current(webGL) != EMSCRIPTEN_RESULT_SUCCESS) {
        webGL = 0;
        refused = true;
        return false;
    }
    // Compiles and links in the GPU process's own time, so that programs
    // compiled one after the other wait once, at their first use.
    emscripten_webgl_enable_extension(webGL, "KHR_parallel_shader_compile");
    handOverDrivers();
    return true;
}

bool webGLRefused() { return refused; }

namespace {

int lossesSeen = 0;

// clang-format off
EM_JS(int, contextLosses, (), {
    return typeof calorithContext === 'undefined' ? 0 : calorithContext.losses;
});
// clang-format on

}  // namespace

// Counted by the page's handler of the loss: a context lost and restored
// between two frames has lost its objects too.
bool webGLLost() { return webGL > 0 && (contextLosses() > lossesSeen || emscripten_is_webgl_context_lost(webGL)); }

void rebuildAfterLoss() {
    lossesSeen = contextLosses();
    fixed_function::forgetDriverObjects();
    handOverDrivers();
}

namespace {

bool makeFramebuffer(HDC dc) {
    const es3::DriverEntryPoints& api = fixed_function::driver();
    GLuint framebuffer = 0;
    GLuint buffers[2] = {};
    api.genFramebuffers(1, &framebuffer);
    api.genRenderbuffers(2, buffers);
    api.bindRenderbuffer(es3::RENDERBUFFER, buffers[0]);
    api.renderbufferStorage(es3::RENDERBUFFER, es3::RGBA8, dc->width, dc->height);
    api.bindRenderbuffer(es3::RENDERBUFFER, buffers[1]);
    api.renderbufferStorage(es3::RENDERBUFFER, es3::DEPTH24_STENCIL8, dc->width, dc->height);
    api.bindFramebuffer(es3::FRAMEBUFFER, framebuffer);
    api.framebufferRenderbuffer(es3::FRAMEBUFFER, es3::COLOR_ATTACHMENT0, es3::RENDERBUFFER, buffers[0]);
    api.framebufferRenderbuffer(es3::FRAMEBUFFER, es3::DEPTH_STENCIL_ATTACHMENT, es3::RENDERBUFFER, buffers[1]);
    const bool complete = api.checkFramebufferStatus(es3::FRAMEBUFFER) == es3::FRAMEBUFFER_COMPLETE;
    if (!complete) {
        api.deleteFramebuffers(1, &framebuffer);
        api.deleteRenderbuffers(2, buffers);
        return false;
    }
    dc->framebuffer = framebuffer;
    dc->colorBuffer = buffers[0];
    dc->depthStencilBuffer = buffers[1];
    return true;
}

}  // namespace

bool framebufferOf(HDC dc, unsigned& framebuffer) {
    if (!dc || !haveWebGL()) return false;
    if (!dc->window && !dc->framebuffer && !makeFramebuffer(dc)) return false;
    framebuffer = dc->framebuffer;
    return true;
}

void releaseFramebuffer(HDC dc) {
    if (!dc || !dc->framebuffer || webGL <= 0) return;
    const es3::DriverEntryPoints& api = fixed_function::driver();
    const GLuint buffers[2] = {dc->colorBuffer, dc->depthStencilBuffer};
    api.deleteFramebuffers(1, &dc->framebuffer);
    api.deleteRenderbuffers(2, buffers);
    dc->framebuffer = dc->colorBuffer = dc->depthStencilBuffer = 0;
}

bool canPresent(HDC dc) { return dc && dc->window && dc->pixelFormat && webGL > 0; }

}  // namespace surfaces
