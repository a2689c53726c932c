// The OpenGL ES 3.0 names the module stands on, declared here from the
// published values: the scalar types and enumerants it uses beyond those
// of the emulation's names header (OpenGL 1.1's that both use, and the
// calling convention: a header that includes nothing), and the driver's
// entry points, which a platform hands over in one table.
#pragma once

#include "emulation/gl_names.h"

#include <cstddef>
#include <cstdint>

// Signed and as wide as a pointer, for the byte sizes and offsets of the buffer calls; declared
// globally, beside the other GL scalar types.
typedef std::ptrdiff_t GLsizeiptr;
typedef std::intptr_t GLintptr;

namespace es3 {

// What glGetError returns when there is no current context or nothing is waiting.
constexpr GLenum NO_PENDING_ERROR = 0;
constexpr GLenum OUT_OF_MEMORY = 0x0505;

// OpenGL ES has no quads or polygons, so such shapes have to be drawn as one of these. Four
// vertices make two triangles as a strip or a fan, where separate triangles need six.
constexpr GLenum TRIANGLES = 0x0004;
constexpr GLenum TRIANGLE_STRIP = 0x0005;
constexpr GLenum TRIANGLE_FAN = 0x0006;

// The seven capabilities the driver switches itself; isDriverCapability and DRIVER_CAPABILITIES
// both list them.
constexpr GLenum DEPTH_TEST = 0x0B71;
constexpr GLenum BLEND = 0x0BE2;
constexpr GLenum CULL_FACE = 0x0B44;
constexpr GLenum SCISSOR_TEST = 0x0C11;
constexpr GLenum STENCIL_TEST = 0x0B90;
// The one capability here that is on in a new context, hence the special case in glIsEnabled and
// enabledIn.
constexpr GLenum DITHER = 0x0BD0;
constexpr GLenum POLYGON_OFFSET_FILL = 0x8037;

// With GL_ZERO the only factors outside the two ranges below, so they are tested by value.
constexpr GLenum ONE = 1;
constexpr GLenum SRC_COLOR = 0x0300;
constexpr GLenum SRC_ALPHA_SATURATE = 0x0308;  // the factors run from SRC_COLOR to here
constexpr GLenum CONSTANT_COLOR = 0x8001;
constexpr GLenum ONE_MINUS_CONSTANT_ALPHA = 0x8004;  // the constant factors run from CONSTANT_COLOR to here
constexpr GLenum FUNC_ADD = 0x8006;
// Part of the core since OpenGL ES 3.0. With MIN and MAX the blend factors have no effect.
constexpr GLenum MIN = 0x8007;
constexpr GLenum MAX = 0x8008;
// Not next to MAX: 0x8009 between them is no equation, so the five cannot be tested as a range.
constexpr GLenum FUNC_SUBTRACT = 0x800A;
constexpr GLenum FUNC_REVERSE_SUBTRACT = 0x800B;
constexpr GLenum NEVER = 0x0200;
constexpr GLenum LESS = 0x0201;
constexpr GLenum ALWAYS = 0x0207;  // the comparisons run from NEVER to here
constexpr GLenum FRONT = 0x0404;
constexpr GLenum BACK = 0x0405;
// Again not consecutive: 0x0406 and 0x0407 are not faces to cull.
constexpr GLenum FRONT_AND_BACK = 0x0408;
constexpr GLenum CW = 0x0900;
constexpr GLenum CCW = 0x0901;

// Rows of uploaded pixels start at multiples of this, 4 unless set. A one-byte-per-pixel image 5
// wide takes 8 bytes a row at 4, but 5 at 1, so tightly packed rows need 1.
constexpr GLenum UNPACK_ALIGNMENT = 0x0CF5;
// The same for rows written by readPixels.
constexpr GLenum PACK_ALIGNMENT = 0x0D05;

// Unit n is TEXTURE0 + n, so unit 3 is 0x84C3; the module converts both ways by adding and
// subtracting this.
constexpr GLenum TEXTURE0 = 0x84C0;
constexpr GLenum TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum TEXTURE_WRAP_S = 0x2802;
constexpr GLenum TEXTURE_WRAP_T = 0x2803;
constexpr GLenum NEAREST = 0x2600;
// From here on the filters are for minification only, and they need a full set of mipmap levels:
// without one the texture is incomplete and samples as black.
constexpr GLenum NEAREST_MIPMAP_NEAREST = 0x2700;
constexpr GLenum LINEAR_MIPMAP_LINEAR = 0x2703;  // the mipmap filters run from NEAREST_MIPMAP_NEAREST to here
// OpenGL ES 3.0 has no GL_CLAMP; this is its nearest wrap mode.
constexpr GLenum CLAMP_TO_EDGE = 0x812F;
constexpr GLenum REPEAT = 0x2901;

constexpr GLenum RGBA = 0x1908;
// Samples as (L, L, L, A), where a RED texture gives only its red component, with green and blue 0
// and alpha 1.
constexpr GLenum LUMINANCE_ALPHA = 0x190A;
constexpr GLenum RED = 0x1903;
// Sized internal formats, which name the storage; the pixels for R8 are passed as RED, and those
// for RGBA8 as RGBA.
constexpr GLenum R8 = 0x8229;
constexpr GLenum RGBA8 = 0x8058;
// Depth and stencil packed in one image, so one renderbuffer serves DEPTH_STENCIL_ATTACHMENT.
constexpr GLenum DEPTH24_STENCIL8 = 0x88F0;

constexpr GLenum ARRAY_BUFFER = 0x8892;
// A usage hint for data written once and drawn a few times; it affects speed, not results.
constexpr GLenum STREAM_DRAW = 0x88E0;

constexpr GLenum FRAGMENT_SHADER = 0x8B30;
constexpr GLenum VERTEX_SHADER = 0x8B31;
constexpr GLenum COMPILE_STATUS = 0x8B81;
constexpr GLenum LINK_STATUS = 0x8B82;
// The length includes the terminating null, so a buffer of this size holds the whole log.
constexpr GLenum INFO_LOG_LENGTH = 0x8B84;
// The count of attached shaders, by which to size the array for getAttachedShaders.
constexpr GLenum ATTACHED_SHADERS = 0x8B85;
constexpr GLenum SHADER_TYPE = 0x8B4F;

// Binds for reading and drawing at once; the two names below bind one side each, which is why
// driver_state.cpp records them separately.
constexpr GLenum FRAMEBUFFER = 0x8D40;
constexpr GLenum READ_FRAMEBUFFER = 0x8CA8;
constexpr GLenum DRAW_FRAMEBUFFER = 0x8CA9;
constexpr GLenum RENDERBUFFER = 0x8D41;
constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0;
constexpr GLenum DEPTH_STENCIL_ATTACHMENT = 0x821A;
// Any other status means that drawing to the framebuffer or reading from it raises an error.
constexpr GLenum FRAMEBUFFER_COMPLETE = 0x8CD5;

// Separate bits, combined into the mask for clear: colour and depth together are 0x4100.
constexpr GLenum COLOR_BUFFER_BIT = 0x00004000;
constexpr GLenum DEPTH_BUFFER_BIT = 0x00000100;
constexpr GLenum STENCIL_BUFFER_BIT = 0x00000400;

constexpr GLenum DONT_CARE = 0x1100;
constexpr GLenum FASTEST = 0x1101;
constexpr GLenum NICEST = 0x1102;

constexpr GLenum VENDOR = 0x1F00;

// The driver's entry points the module calls, all of them OpenGL ES 3.0.
struct DriverEntryPoints {
    // Every entry is null until the platform fills it, and calling a null one is undefined, so the
    // table must be complete before it is used. APIENTRY has to match the driver's calling
    // convention, which on 32-bit Windows is not the compiler's default.
    void(APIENTRY* activeTexture)(GLenum texture) = nullptr;
    void(APIENTRY* attachShader)(GLuint program, GLuint shader) = nullptr;
    // Takes effect at the next link, so it has to be called before linkProgram.
    void(APIENTRY* bindAttribLocation)(GLuint program, GLuint index, const GLchar* name) = nullptr;
    void(APIENTRY* bindBuffer)(GLenum target, GLuint buffer) = nullptr;
    void(APIENTRY* bindFramebuffer)(GLenum target, GLuint framebuffer) = nullptr;
    void(APIENTRY* bindRenderbuffer)(GLenum target, GLuint renderbuffer) = nullptr;
    void(APIENTRY* bindTexture)(GLenum target, GLuint texture) = nullptr;
    void(APIENTRY* bindVertexArray)(GLuint array) = nullptr;
    void(APIENTRY* blendEquation)(GLenum mode) = nullptr;
    void(APIENTRY* blendFunc)(GLenum sfactor, GLenum dfactor) = nullptr;
    void(APIENTRY* blitFramebuffer)(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                                    GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter) = nullptr;
    // Null `data` allocates the storage and leaves its contents undefined, ready for
    // bufferSubData.
    void(APIENTRY* bufferData)(GLenum target, GLsizeiptr size, const void* data, GLenum usage) = nullptr;
    void(APIENTRY* bufferSubData)(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) = nullptr;
    GLenum(APIENTRY* checkFramebufferStatus)(GLenum target) = nullptr;
    void(APIENTRY* clear)(GLbitfield mask) = nullptr;
    void(APIENTRY* clearColor)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) = nullptr;
    // Takes a float: OpenGL ES has no double version, so glClearDepth narrows its argument.
    void(APIENTRY* clearDepthf)(GLfloat depth) = nullptr;
    void(APIENTRY* colorMask)(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) = nullptr;
    void(APIENTRY* compileShader)(GLuint shader) = nullptr;
    void(APIENTRY* copyTexSubImage2D)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                      GLsizei width, GLsizei height) = nullptr;
    GLuint(APIENTRY* createProgram)() = nullptr;
    GLuint(APIENTRY* createShader)(GLenum type) = nullptr;
    void(APIENTRY* cullFace)(GLenum mode) = nullptr;
    void(APIENTRY* deleteFramebuffers)(GLsizei n, const GLuint* framebuffers) = nullptr;
    void(APIENTRY* deleteProgram)(GLuint program) = nullptr;
    void(APIENTRY* deleteRenderbuffers)(GLsizei n, const GLuint* renderbuffers) = nullptr;
    // A shader still attached to a program is only marked, and goes once it is detached or the
    // program is deleted.
    void(APIENTRY* deleteShader)(GLuint shader) = nullptr;
    void(APIENTRY* deleteTextures)(GLsizei n, const GLuint* textures) = nullptr;
    void(APIENTRY* depthFunc)(GLenum func) = nullptr;
    void(APIENTRY* depthMask)(GLboolean flag) = nullptr;
    void(APIENTRY* disable)(GLenum cap) = nullptr;
    // The only draw call in the table, with no indexed one. If another is added, driver_state.cpp
    // has to send the postponed program before it too.
    void(APIENTRY* drawArrays)(GLenum mode, GLint first, GLsizei count) = nullptr;
    void(APIENTRY* enable)(GLenum cap) = nullptr;
    void(APIENTRY* enableVertexAttribArray)(GLuint index) = nullptr;
    void(APIENTRY* finish)() = nullptr;
    void(APIENTRY* flush)() = nullptr;
    void(APIENTRY* framebufferRenderbuffer)(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                            GLuint renderbuffer) = nullptr;
    void(APIENTRY* frontFace)(GLenum mode) = nullptr;
    void(APIENTRY* genBuffers)(GLsizei n, GLuint* buffers) = nullptr;
    void(APIENTRY* genFramebuffers)(GLsizei n, GLuint* framebuffers) = nullptr;
    void(APIENTRY* genRenderbuffers)(GLsizei n, GLuint* renderbuffers) = nullptr;
    void(APIENTRY* genTextures)(GLsizei n, GLuint* textures) = nullptr;
    void(APIENTRY* genVertexArrays)(GLsizei n, GLuint* arrays) = nullptr;
    void(APIENTRY* getAttachedShaders)(GLuint program, GLsizei maxCount, GLsizei* count, GLuint* shaders) = nullptr;
    // Returns a recorded error and clears it, so asking consumes the answer.
    GLenum(APIENTRY* getError)() = nullptr;
    void(APIENTRY* getFloatv)(GLenum pname, GLfloat* params) = nullptr;
    void(APIENTRY* getIntegerv)(GLenum pname, GLint* params) = nullptr;
    void(APIENTRY* getProgramInfoLog)(GLuint program, GLsizei size, GLsizei* length, GLchar* log) = nullptr;
    void(APIENTRY* getProgramiv)(GLuint program, GLenum pname, GLint* params) = nullptr;
    void(APIENTRY* getShaderInfoLog)(GLuint shader, GLsizei size, GLsizei* length, GLchar* log) = nullptr;
    void(APIENTRY* getShaderiv)(GLuint shader, GLenum pname, GLint* params) = nullptr;
    // The string belongs to the driver and must not be freed.
    const GLubyte*(APIENTRY* getString)(GLenum name) = nullptr;
    // Gives -1 for a name that is not an active uniform; uniform calls with -1 are ignored, so
    // callers need not test for it.
    GLint(APIENTRY* getUniformLocation)(GLuint program, const GLchar* name) = nullptr;
    GLboolean(APIENTRY* isTexture)(GLuint texture) = nullptr;
    void(APIENTRY* linkProgram)(GLuint program) = nullptr;
    void(APIENTRY* pixelStorei)(GLenum pname, GLint param) = nullptr;
    void(APIENTRY* readPixels)(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                               void* pixels) = nullptr;
    void(APIENTRY* renderbufferStorage)(GLenum target, GLenum internalformat, GLsizei width, GLsizei height) = nullptr;
    void(APIENTRY* scissor)(GLint x, GLint y, GLsizei width, GLsizei height) = nullptr;
    // Null `lengths` means that every string ends in a null character.
    void(APIENTRY* shaderSource)(GLuint shader, GLsizei count, const GLchar* const* strings,
                                 const GLint* lengths) = nullptr;
    // `internalformat` is a GLint here, unlike in renderbufferStorage, so the enumerants need a
    // conversion. Null `pixels` allocates the image without filling it.
    void(APIENTRY* texImage2D)(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                               GLint border, GLenum format, GLenum type, const void* pixels) = nullptr;
    void(APIENTRY* texParameteri)(GLenum target, GLenum pname, GLint param) = nullptr;
    void(APIENTRY* texSubImage2D)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                  GLsizei height, GLenum format, GLenum type, const void* pixels) = nullptr;
    void(APIENTRY* uniform1i)(GLint location, GLint value) = nullptr;
    void(APIENTRY* uniform1f)(GLint location, GLfloat value) = nullptr;
    void(APIENTRY* uniform4f)(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) = nullptr;
    void(APIENTRY* uniform4iv)(GLint location, GLsizei count, const GLint* value) = nullptr;
    void(APIENTRY* uniform4fv)(GLint location, GLsizei count, const GLfloat* value) = nullptr;
    // Matrices are read column by column when `transpose` is false, the order OpenGL 1.x uses as
    // well.
    void(APIENTRY* uniformMatrix4fv)(GLint location, GLsizei count, GLboolean transpose,
                                     const GLfloat* value) = nullptr;
    void(APIENTRY* useProgram)(GLuint program) = nullptr;
    // With a buffer bound to ARRAY_BUFFER, `pointer` is a byte offset into it, not an address.
    // That buffer is remembered by the attribute, so it must be bound before this call.
    void(APIENTRY* vertexAttribPointer)(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                        const void* pointer) = nullptr;
    void(APIENTRY* viewport)(GLint x, GLint y, GLsizei width, GLsizei height) = nullptr;
};

// The table's entries by their OpenGL ES names, for a platform that looks
// them up by name: calls `lookUp(name, slot)` for every entry.
template <typename LookUp>
void forEachEntryPoint(DriverEntryPoints& table, LookUp lookUp);

}  // namespace es3

#include "fixed_function/es3_entry_names.inc"
