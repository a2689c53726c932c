/*
 * Remembers which display lists hold glyphs and draws a glCallLists of them without running the
 * lists. made() fills the current context's library, listsChanged() removes lists that were
 * redefined or deleted, and both make the atlas rebuild when its glyphs change. callLists() checks
 * everything before it draws, so false means that nothing was drawn and the driver must take the
 * call. Contexts that share lists point to one library. The tables have no lock of their own.
 */
#include "glyph_replay/glyph_replay.h"

#include "emulation/list_names.h"
#include "glyph_replay/glyph_atlas.h"
#include "glyph_replay/tight_unpacking.h"
#include "glyph_replay/driver.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace glyphReplay {

namespace {

constexpr GLenum PIXEL_UNPACK_BUFFER_BINDING = 0x88EF;

struct Library {
    Glyphs glyphs;
    GlyphAtlas atlas;
    // Whether the driver has pixel unpack buffers, from which a direct
    // glBitmap (unlike one in a list) would read while one is bound.
    bool unpackBuffers = false;
};

// Sharing contexts hold the same pointer, so a library lasts until the last context that refers to
// it is erased.
std::unordered_map<HGLRC, std::shared_ptr<Library>>& libraries() {
    static std::unordered_map<HGLRC, std::shared_ptr<Library>> all;
    return all;
}

// One flag for all contexts, set and cleared by primitiveBegun() and primitiveEnded().
bool insidePrimitive = false;

HGLRC boundContext() { return gl().currentContext ? gl().currentContext() : nullptr; }

Library* currentLibrary() {
    const auto found = libraries().find(boundContext());
    return found == libraries().end() ? nullptr : found->second.get();
}

// Pixel buffers are core from OpenGL 2.1, so a version string starting with 2.1 is enough; an
// older or unreadable version is decided by the extension string.
bool driverHasUnpackBuffers() {
    const char* version = reinterpret_cast<const char*>(gl().glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(gl().glGetString(GL_EXTENSIONS));
    int major = 0, minor = 0;
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 2 || (major == 2 && minor >= 1)))
        return true;
    return extensions && std::strstr(extensions, "GL_ARB_pixel_buffer_object");
}

bool nameType(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case 0x1407:
    case 0x1408:
    case 0x1409:  // GL_2_BYTES .. GL_4_BYTES
        return true;
    default:
        return false;
    }
}

GLint integer(GLenum pname) {
    GLint value = 0;
    gl().glGetIntegerv(pname, &value);
    return value;
}

// Only a plain execution: not while a list is compiled, and not while an
// unpack buffer would change where glBitmap reads from.
bool executesOnly(const Library& library) {
    // insidePrimitive is tested first because glGetIntegerv is not allowed between glBegin and
    // glEnd. GL_LIST_INDEX is nonzero while a list is being compiled.
    if (insidePrimitive || integer(GL_LIST_INDEX) != 0) return false;
    return !library.unpackBuffers || integer(PIXEL_UNPACK_BUFFER_BINDING) == 0;
}

const Glyph* glyph(const Library& library, GLuint list) {
    const auto found = library.glyphs.find(list);
    return found == library.glyphs.end() ? nullptr : &found->second;
}

bool allGlyphs(const Library& library, const emulation::ListNames& names) {
    for (GLsizei i = 0; i < names.size(); ++i) {
        if (!glyph(library, names[i])) return false;
    }
    return true;
}

// The raster position moves by advance even for an empty glyph. Such a glyph passes the address of
// a static byte, since data() of an empty vector may be null.
void draw(const Glyph& glyph) {
    static const GLubyte nothing = 0;
    gl().glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(glyph.xorig), static_cast<GLfloat>(glyph.yorig),
                  static_cast<GLfloat>(glyph.advance), 0.0f, glyph.bits.empty() ? &nothing : glyph.bits.data());
}

}  // namespace

void made(GLuint firstList, std::vector<Glyph> glyphs) {
    HGLRC context = boundContext();
    if (!context) return;
    std::shared_ptr<Library>& library = libraries()[context];
    if (!library) library = std::make_shared<Library>();
    // Asked here because the query needs a current context, which the test above has established.
    library->unpackBuffers = driverHasUnpackBuffers();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Replaces any glyph already kept under the same list name.
        library->glyphs[firstList + static_cast<GLuint>(i)] = std::move(glyphs[i]);
    }
    library->atlas.invalidate();
}

void listsChanged(GLuint first, GLsizei range) {
    Library* library = currentLibrary();
    if (!library || range <= 0) return;
    std::size_t erased = 0;
    // The unsigned difference stays correct when names wrap: first 0xFFFFFFFE with range 4 gives 0
    // to 3 and then stops. Comparing with first + range would end at once.
    for (GLuint list = first; list - first < static_cast<GLuint>(range); ++list) erased += library->glyphs.erase(list);
    if (erased) library->atlas.invalidate();
}

void primitiveBegun() { insidePrimitive = true; }
void primitiveEnded() { insidePrimitive = false; }

void contextsShareLists(HGLRC existing, HGLRC joining) {
    // The library is created even before any glyph exists, so that glyphs made later in either
    // context are seen by both.
    std::shared_ptr<Library>& library = libraries()[existing];
    if (!library) library = std::make_shared<Library>();
    // Inserting may rehash the map, but references to its elements stay valid, so library can
    // still be read. A library the joining context had before is dropped.
    libraries()[joining] = library;
}

void contextDestroyed(HGLRC context) { libraries().erase(context); }

bool callLists(GLsizei n, GLenum type, const GLvoid* lists) {
    if (n <= 0 || !lists || !nameType(type)) return false;
    Library* library = currentLibrary();
    if (!library || library->glyphs.empty() || !executesOnly(*library)) return false;
    const emulation::ListNames names(n, type, lists, static_cast<GLuint>(integer(GL_LIST_BASE)));
    // All or nothing: one list that is not a glyph sends the whole call to the driver, which keeps
    // the drawing order intact.
    if (!allGlyphs(*library, names)) return false;
    // Anything but a plain state is left to the driver's lists: Mesa crashes
    // drawing direct glBitmap calls with a texture enabled.
    if (!plainBitmapState()) return false;
    if (library->atlas.draw(library->glyphs, names)) return true;
    // The atlas drew nothing, so the glyphs go out one by one, their rows unpadded as tight
    // unpacking expects.
    TightUnpacking unpacking;
    for (GLsizei i = 0; i < names.size(); ++i) draw(*glyph(*library, names[i]));
    return true;
}

}  // namespace glyphReplay
