// Texture objects and the texture environment. The driver's texture keeps
// the image; the module keeps its OpenGL 1.x sampling modes, which the
// programs apply (stage_interface.h), so the driver samples nothing itself.
#include "fixed_function/state.h"

#include <vector>

namespace fixed_function {

namespace {

// Maps the internal formats accepted here to the one unsized format used for storage. The numbers
// 1 to 4 are OpenGL 1.0's component counts, so 3, GL_RGB and RGB8 all give GL_RGB. The result 0
// means unsupported, and glTexImage2D turns it into GL_INVALID_VALUE.
GLenum baseFormatOf(GLint internalFormat) {
    switch (internalFormat) {
    case 1:
    case GL_LUMINANCE:
    case legacy::LUMINANCE8:
        return GL_LUMINANCE;
    case 2:
    case es3::LUMINANCE_ALPHA:
        return es3::LUMINANCE_ALPHA;
    case 3:
    case GL_RGB:
    case legacy::RGB8:
        return GL_RGB;
    case 4:
    case es3::RGBA:
    case es3::RGBA8:
        return es3::RGBA;
    case GL_ALPHA:
    case GL_ALPHA8:
        return GL_ALPHA;
    default:
        return 0;
    }
}

// Both legacy clamps are accepted although OpenGL ES 3 lacks GL_CLAMP: the mode is only stored in
// the record and never handed to the driver.
bool validWrap(GLint wrap) {
    return wrap == es3::REPEAT || wrap == es3::CLAMP_TO_EDGE || wrap == legacy::CLAMP ||
           wrap == legacy::CLAMP_TO_BORDER;
}

// The four mipmap filters have consecutive values, so a range test covers them. The cast comes
// first so that a negative parameter becomes a large unsigned value and fails.
bool validMinFilter(GLint param) {
    const GLenum filter = static_cast<GLenum>(param);
    return filter == es3::NEAREST || filter == GL_LINEAR ||
           (filter >= es3::NEAREST_MIPMAP_NEAREST && filter <= es3::LINEAR_MIPMAP_LINEAR);
}

// Common entry check of the calls that act on the active unit's texture. On null the caller just
// returns: either no context is current or the error has been raised already, so raising another
// would record a second one.
TextureRecord* boundRecord(GLenum target) {
    Context* context = settable();
    if (!context) return nullptr;
    if (target != GL_TEXTURE_2D) {
        raise(GL_INVALID_ENUM);
        return nullptr;
    }
    TextureRecord* texture = boundTexture(*context, static_cast<int>(context->state.activeUnit));
    if (!texture) raise(GL_INVALID_OPERATION);
    return texture;
}

// texelFetch needs a complete texture, which a single level with nearest
// minification is.
void makeCompleteForFetching() {
    // Works on whatever texture the driver has bound on its active unit. These are the driver's
    // own settings; the filters and wraps the caller chose stay in the TextureRecord and must not
    // be sent here, since a mipmap filter would make a one-level texture incomplete.
    const es3::DriverEntryPoints& gl = driver();
    gl.texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MIN_FILTER, es3::NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MAG_FILTER, es3::NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, es3::TEXTURE_WRAP_S, es3::CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, es3::TEXTURE_WRAP_T, es3::CLAMP_TO_EDGE);
}

// Alpha images are kept in the driver as RGBA without colour (up to a size
// every OpenGL ES 3 driver takes), so that a copy from the RGBA framebuffer
// into one is a plain copy: into an alpha texture the driver converts with a
// draw of its own (ANGLE on SwiftShader builds a pipeline for it at the first
// copy). The programs read such a texture's colour as 0 (stage_interface.h).
constexpr GLsizei RGBA_KEPT_SIZE = 2048;

// The choice depends on the size given to glTexImage2D and is stored in the record, so that later
// partial updates use the same layout. A negative size answers false and goes to the driver, which
// reports the error.
bool keptAsRgba(GLenum base, GLsizei width, GLsizei height) {
    return base == GL_ALPHA && width >= 0 && height >= 0 && width <= RGBA_KEPT_SIZE && height <= RGBA_KEPT_SIZE;
}

// Rows of the caller's alpha bytes are `alignment`-aligned; the RGBA rows,
// of 4 bytes a texel, need no more than 4.
std::vector<GLubyte> rgbaOf(GLsizei width, GLsizei height, const GLvoid* alpha, GLint alignment) {
    // Starting from zeros leaves red, green and blue at 0; the loop writes the alpha byte alone.
    std::vector<GLubyte> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const auto* bytes = static_cast<const GLubyte*>(alpha);
    const std::size_t a = static_cast<std::size_t>(alignment);
    // Rounds a row up to the alignment. With width 3 and alignment 4 the stride is (3 + 3) / 4 * 4
    // = 4, so texel (1, 1) is read from byte 1 * 4 + 1 = 5 and written to rgba[(1 * 3 + 1) * 4 +
    // 3] = rgba[19].
    const std::size_t stride = (static_cast<std::size_t>(width) + a - 1) / a * a;
    for (GLsizei y = 0; y < height; ++y) {
        for (GLsizei x = 0; x < width; ++x) {
            const std::size_t texel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
            rgba[texel * 4 + 3] = bytes[static_cast<std::size_t>(y) * stride + x];
        }
    }
    return rgba;
}

// Sends an alpha image kept as RGBA: the whole level, or a part of it.
void sendAsRgba(bool whole, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, const GLvoid* alpha) {
    const es3::DriverEntryPoints& gl = driver();
    const Context* context = current();
    const GLint alignment = context ? context->unpackAlignment : 4;
    // A null pointer means storage without contents, so there is nothing to convert and the driver
    // is given null as well.
    const std::vector<GLubyte> rgba = alpha ? rgbaOf(width, height, alpha, alignment) : std::vector<GLubyte>();
    const GLvoid* data = alpha ? rgba.data() : nullptr;
    // The converted rows are packed at 4 bytes a texel, so an alignment of 8 left from the caller
    // would make the driver skip bytes after rows of odd width. The caller's value is put back
    // below for uploads that pass the pixels straight through.
    gl.pixelStorei(es3::UNPACK_ALIGNMENT, 4);
    if (whole) {
        gl.texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(es3::RGBA), width, height, 0, es3::RGBA, GL_UNSIGNED_BYTE,
                      data);
    } else {
        gl.texSubImage2D(GL_TEXTURE_2D, 0, xoffset, yoffset, width, height, es3::RGBA, GL_UNSIGNED_BYTE, data);
    }
    gl.pixelStorei(es3::UNPACK_ALIGNMENT, alignment);
}

// Tells whether a rectangle lies inside the recorded image. In an image 64 wide, offset 60 with
// width 4 ends at 64 and fits, while width 5 ends at 65 and does not.
bool withinImage(const TextureRecord& texture, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height) {
    // The sum is taken in long long because an offset and a size near the top of the int range
    // would overflow if added as ints.
    const auto fits = [](long long offset, long long size, long long limit) {
        return offset >= 0 && size >= 0 && offset + size <= limit;
    };
    return fits(xoffset, width, texture.width) && fits(yoffset, height, texture.height);
}

}  // namespace

// Only reserves names in the driver. A name gets its TextureRecord when glBindTexture first sees
// it, and until then glIsTexture answers 0 for it.
void glGenTextures(GLsizei n, GLuint* names) {
    if (!settable()) return;
    if (n < 0) return raise(GL_INVALID_VALUE);
    driver().genTextures(n, names);
}

// Drops the records from the table shared by the contexts, then the driver's textures. It runs at
// once even while a list is being compiled, as OpenGL requires of it.
void glDeleteTextures(GLsizei n, const GLuint* names) {
    Context* context = settable();
    if (!context) return;
    if (n < 0) return raise(GL_INVALID_VALUE);
    for (GLsizei i = 0; i < n; ++i) {
        textures().erase(names[i]);
        // A deleted texture that is bound reverts to texture 0 in OpenGL. Every unit is checked,
        // as one texture may be bound to several, and a stale name would otherwise stay in the
        // state.
        for (TextureUnit& unit : context->state.units) {
            if (unit.bound == names[i]) unit.bound = 0;
        }
    }
    driver().deleteTextures(n, names);
}

GLboolean glIsTexture(GLuint texture) {
    return settable() && texture && textures().count(texture) ? driver().isTexture(texture) : 0;
}

// When compiled into a list, the call is kept with its arguments by value and made again through
// this same function, so its checks run when the list is executed.
void glBindTexture(GLenum target, GLuint texture) {
    if (compiled([=] { glBindTexture(target, texture); })) return;
    Context* context = settable();
    if (!context) return;
    if (target != GL_TEXTURE_2D) return raise(GL_INVALID_ENUM);
    context->state.units[context->state.activeUnit].bound = texture;
    // The driver binds on its own active unit, so that unit has to correspond to activeUnit for
    // the state and the driver to agree.
    driver().bindTexture(GL_TEXTURE_2D, texture);
    // emplace leaves an existing record alone, so binding a texture again keeps its size, filters
    // and wraps; only a new name starts from the defaults. Texture 0 gets no record.
    if (texture) textures().emplace(texture, TextureRecord{});
}

// Changes the record only, with no driver call. Each value is checked before it is stored, so a
// rejected one leaves the earlier setting in force.
void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    if (compiled([=] { glTexParameteri(target, pname, param); })) return;
    TextureRecord* texture = boundRecord(target);
    if (!texture) return;
    switch (pname) {
    case es3::TEXTURE_MIN_FILTER:
        if (!validMinFilter(param)) return raise(GL_INVALID_ENUM);
        texture->minFilter = static_cast<GLenum>(param);
        break;
    case es3::TEXTURE_MAG_FILTER:
        if (param != es3::NEAREST && param != GL_LINEAR) return raise(GL_INVALID_ENUM);
        texture->magFilter = static_cast<GLenum>(param);
        break;
    case es3::TEXTURE_WRAP_S:
    case es3::TEXTURE_WRAP_T:
        if (!validWrap(param)) return raise(GL_INVALID_ENUM);
        (pname == es3::TEXTURE_WRAP_S ? texture->wrapS : texture->wrapT) = static_cast<GLenum>(param);
        break;
    default:
        raise(GL_INVALID_ENUM);
    }
}

void glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params) {
    // Every other parameter takes its first float as an integer. This comes before the call to
    // compiled, so that glTexParameteri does the recording and the command enters the list once.
    if (pname != legacy::TEXTURE_BORDER_COLOR) return glTexParameteri(target, pname, static_cast<GLint>(params[0]));
    // Copied before compiling because the caller's array may be gone or changed when the list
    // runs; the command holds its own four floats.
    const Vec4 colour{params[0], params[1], params[2], params[3]};
    if (compiled([=] { glTexParameterfv(target, pname, colour.data()); })) return;
    if (TextureRecord* texture = boundRecord(target)) texture->borderColor = colour;
}

// The environment belongs to the active texture unit, not to the bound texture, so it needs no
// texture bound and stays when another one is bound.
void glTexEnvi(GLenum target, GLenum pname, GLint param) {
    if (compiled([=] { glTexEnvi(target, pname, param); })) return;
    Context* context = settable();
    if (!context) return;
    if (target != legacy::TEXTURE_ENV || pname != legacy::TEXTURE_ENV_MODE) return raise(GL_INVALID_ENUM);
    switch (param) {
    case legacy::MODULATE:
    case legacy::DECAL:
    case legacy::REPLACE:
    case legacy::ADD:
        context->state.units[context->state.activeUnit].envMode = static_cast<GLenum>(param);
        break;
    default:
        raise(GL_INVALID_ENUM);
    }
}

void glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params) {
    // As in glTexParameterfv, anything but the colour is passed on before compiling, and the
    // colour is copied so that a list can keep it.
    if (pname != legacy::TEXTURE_ENV_COLOR) return glTexEnvi(target, pname, static_cast<GLint>(params[0]));
    const Vec4 colour{params[0], params[1], params[2], params[3]};
    if (compiled([=] { glTexEnvfv(target, pname, colour.data()); })) return;
    Context* context = settable();
    if (!context) return;
    if (target != legacy::TEXTURE_ENV) return raise(GL_INVALID_ENUM);
    context->state.units[context->state.activeUnit].envColor = colour;
}

// Images are kept in OpenGL ES's unsized formats, given in the format of
// their storage (ALPHA bytes for GL_ALPHA8, and so on).
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    TextureRecord* texture = boundRecord(target);
    if (!texture) return;
    const GLenum base = baseFormatOf(internalFormat);
    // Only level 0 is accepted: the driver's textures have a single level, which
    // makeCompleteForFetching relies on.
    if (!base || level != 0 || border != 0) return raise(GL_INVALID_VALUE);
    // No conversion between formats is done, so the pixels must come in the storage's own format:
    // internal format 4 or RGBA8 needs RGBA, and GL_ALPHA8 needs GL_ALPHA.
    if (format != base || type != GL_UNSIGNED_BYTE) return raise(GL_INVALID_OPERATION);
    const bool asRgba = keptAsRgba(base, width, height);
    if (asRgba)
        sendAsRgba(true, 0, 0, width, height, pixels);
    else
        driver().texImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(base), width, height, 0, format, type, pixels);
    // The driver may run out of memory or refuse the size, neither of which is checked here.
    driverMayHaveFailed();
    makeCompleteForFetching();
    // The record describes the new image from here on; glTexSubImage2D checks its format and, for
    // images kept as RGBA, its bounds against these fields.
    texture->baseFormat = base;
    texture->keptAsRgba = asRgba;
    texture->width = width;
    texture->height = height;
}

void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const GLvoid* pixels) {
    TextureRecord* texture = boundRecord(target);
    if (!texture) return;
    if (format != texture->baseFormat || type != GL_UNSIGNED_BYTE) return raise(GL_INVALID_OPERATION);
    if (texture->keptAsRgba && level == 0 && pixels) {
        // Checked before sendAsRgba because the conversion sizes its buffer and reads the caller's
        // bytes from width and height; a negative width would become a huge size. On the other
        // path the driver checks the bounds itself.
        if (!withinImage(*texture, xoffset, yoffset, width, height)) return raise(GL_INVALID_VALUE);
        sendAsRgba(false, xoffset, yoffset, width, height, pixels);
    } else {
        driver().texSubImage2D(GL_TEXTURE_2D, level, xoffset, yoffset, width, height, format, type, pixels);
    }
    driverMayHaveFailed();
}

// In a list this copies the framebuffer as it is when the list runs, not when it was compiled. The
// record serves only to check the target and the binding: size and format stay the same, so it
// needs no update.
void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
                         GLsizei height) {
    if (compiled([=] { glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height); })) return;
    if (!boundRecord(target)) return;
    driver().copyTexSubImage2D(GL_TEXTURE_2D, level, xoffset, yoffset, x, y, width, height);
    driverMayHaveFailed();
}

}  // namespace fixed_function
