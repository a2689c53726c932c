/*
 * Decides for each extension whether the program can use it and records the answer in a global
 * flag. A set-up function looks for the name in an extension string, the OpenGL one read here or a
 * WGL one passed in by the caller, and report() then loads the entry points, sets the flag and
 * logs the outcome. The rows of extension_entry_points.inc define the function pointers and also
 * drive their loading. Loading goes through wglGetProcAddress, so a rendering context has to be
 * current first.
 */
#include "gl/extensions.h"

#include "log/error_log.h"

#include <cstring>
#include <string>

bool ARB_multitexture_supported = false;
bool ARB_texture_border_clamp_supported = false;
bool EXT_blend_minmax_supported = false;
bool EXT_blend_subtract_supported = false;
bool NV_register_combiners_supported = false;
bool WGL_ARB_extensions_string_supported = false;
bool WGL_ARB_pbuffer_supported = false;
bool WGL_ARB_pixel_format_supported = false;

// Each row of the list becomes one pointer definition here, null until loadEntryPoints() fills it.
#define ENTRY_POINT(extension, type, name) type name = nullptr;
#include "gl/extension_entry_points.inc"
#undef ENTRY_POINT

namespace {

// Loads the entry points of one extension in their listed order; false when
// the driver gave a null address for any of them.
bool loadEntryPoints(const char* extension) {
    // Stays true when no row names the extension, so one without entry points is judged by its
    // listing alone.
    bool allLoaded = true;
// The list expands to one string comparison per row, and rows of other extensions are passed over.
// The assignment comes before the null test, so a failed row does not stop the later ones from
// loading.
#define ENTRY_POINT(owner, type, name)                                                                                 \
    if (std::strcmp(#owner, extension) == 0) {                                                                         \
        name = reinterpret_cast<type>(reinterpret_cast<void (*)()>(wglGetProcAddress(#name)));                         \
        allLoaded = allLoaded && name != nullptr;                                                                      \
    }
#include "gl/extension_entry_points.inc"
#undef ENTRY_POINT
    return allLoaded;
}

// An extension counts as supported when its name is listed and every entry
// point it has could be loaded; only then is the success line logged.
bool report(bool& flag, bool listed, const char* extension) {
    // An unlisted extension is never loaded and its pointers keep their value. After a partial
    // failure some pointers are set although the flag is false, so callers must test the flag and
    // not a pointer.
    flag = listed && loadEntryPoints(extension);
    if (flag) {
        errorLog.logInfo("%s supported!", extension);
    } else {
        errorLog.logError("%s unsupported!", extension);
    }
    return flag;
}

// glGetString gives null without a current context, which extensionListed() takes as an empty
// list.
const char* openGLExtensions() { return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)); }

bool setUpOpenGLExtension(bool& flag, const char* extension) {
    // OpenGL's string lists names with the GL_ prefix, while the flags, the log and the entry
    // point rows use them without it.
    const std::string searchedName = std::string("GL_") + extension;
    return report(flag, extensionListed(openGLExtensions(), searchedName.c_str()), extension);
}

}  // namespace

bool extensionListed(const char* extensionString, const char* name) {
    if (!extensionString) return false;
    // Lengths are compared first so that a prefix cannot match: GL_EXT_blend has 12 characters and
    // does not match the token GL_EXT_blend_minmax with 19.
    const std::size_t nameLength = std::strlen(name);
    const char* const end = extensionString + std::strlen(extensionString);
    bool found = false;
    for (const char* p = extensionString; p < end;) {
        const char* space = std::strchr(p, ' ');
        const std::size_t tokenLength = space ? std::size_t(space - p) : std::size_t(end - p);
        if (tokenLength == nameLength && std::strncmp(p, name, nameLength) == 0) found = true;
        // Steps over the token and its space. After the last token p becomes end + 1, one past the
        // terminator, and the loop ends.
        p += tokenLength + 1;
    }
    return found;
}

bool SetUpARB_multitexture() { return setUpOpenGLExtension(ARB_multitexture_supported, "ARB_multitexture"); }

bool SetUpARB_texture_border_clamp() {
    return setUpOpenGLExtension(ARB_texture_border_clamp_supported, "ARB_texture_border_clamp");
}

bool SetUpEXT_blend_minmax() { return setUpOpenGLExtension(EXT_blend_minmax_supported, "EXT_blend_minmax"); }

bool SetUpEXT_blend_subtract() { return setUpOpenGLExtension(EXT_blend_subtract_supported, "EXT_blend_subtract"); }

bool SetUpNV_register_combiners() {
    return setUpOpenGLExtension(NV_register_combiners_supported, "NV_register_combiners");
}

// Judged by its entry point alone: the extension string is what it provides.
bool SetUpWGL_ARB_extensions_string() {
    return report(WGL_ARB_extensions_string_supported, true, "WGL_ARB_extensions_string");
}

// A null string makes the extension unsupported, without an attempt to load its entry points.
bool SetUpWGL_ARB_pbuffer(const char* extensionString) {
    return report(WGL_ARB_pbuffer_supported, extensionListed(extensionString, "WGL_ARB_pbuffer"), "WGL_ARB_pbuffer");
}

bool SetUpWGL_ARB_pixel_format(const char* extensionString) {
    return report(WGL_ARB_pixel_format_supported, extensionListed(extensionString, "WGL_ARB_pixel_format"),
                  "WGL_ARB_pixel_format");
}
