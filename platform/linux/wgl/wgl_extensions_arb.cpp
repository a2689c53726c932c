// WGL_ARB_extensions_string.
#include "platform/linux/last_error.h"
#include "platform/linux/seams/seams.h"
#include "platform/linux/wgl/wgl_extensions.h"
#include "platform/win32_api/wgl_arb.h"

#include <string>

namespace {

// Keeps the fixed list of WGL extension names and filters it through the test seams, both for
// single-name queries, which wglGetProcAddress also makes, and for the space-separated string.
const char* const offered[] = {"WGL_ARB_extensions_string", "WGL_ARB_pbuffer", "WGL_ARB_pixel_format"};

}  // namespace

namespace wglArb {

bool extensionOffered(const char* name) {
    for (const char* extension : offered) {
        if (std::string(extension) == name) return !seams::extensionHidden(name);
    }
    return false;
}

}  // namespace wglArb

const char* WINAPI wglGetExtensionsStringARB(HDC dc) {
    if (!dc) return failWith(ERROR_DC_NOT_FOUND, static_cast<const char*>(nullptr));
    // Static so that the returned pointer outlives the call; the next call rebuilds the same
    // string, which overwrites the text returned before.
    static std::string extensions;
    extensions.clear();
    for (const char* extension : offered) {
        if (!wglArb::extensionOffered(extension)) continue;
        if (!extensions.empty()) extensions += ' ';
        extensions += extension;
    }
    return extensions.c_str();
}
