/*
 * Puts a record of what was last sent between the module and the driver, and drops calls that
 * would set a value the driver already has. filtering() keeps the driver's table in `real` and
 * returns a copy whose state-setting entries are the functions here; each asks `record` and
 * forwards to `real` only on a change. The active texture unit and the current program are merely
 * noted when asked for, and sent just before a call that depends on them. Deleting or linking an
 * object discards what was recorded about it. Both variables are shared by the whole module, so
 * the record describes one driver context, and it holds only while state changes go through the
 * returned table or forget() is called.
 */
#include "fixed_function/driver_state.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace fixed_function {

namespace driverState {

namespace {

// Texture units whose 2D binding is recorded; a binding on a higher unit is forwarded every time.
constexpr int UNITS = 32;

// A value not yet sent, or unknown since (a name deleted while bound).
template <typename T>
struct Setting {
    // The zero here does not count as sent: until `known` is set the first change() returns true,
    // even when the wanted value is 0.
    T value{};
    bool known = false;
    // True when the value must be sent; records it.
    bool change(const T& wanted) {
        // Compares bytes, so T must have no padding; the scalars and arrays of scalars used below
        // have none. For floats, 0.0 and -0.0 count as different, which costs no more than one
        // extra call.
        if (known && std::memcmp(&value, &wanted, sizeof(T)) == 0) return false;
        value = wanted;
        known = true;
        return true;
    }
};

// A default Record means that nothing is known, which is how forget() resets it. Its wanted unit
// and program, TEXTURE0 and 0, are those of a new OpenGL ES context.
struct Record {
    std::map<GLenum, Setting<bool>> enables;
    // The unit asked for, and the one the driver has: it is sent only when
    // a call works on it.
    GLenum wantedUnit = es3::TEXTURE0;
    Setting<GLenum> activeTexture;
    // The GL_TEXTURE_2D binding of each unit; other targets are not recorded.
    std::array<Setting<GLuint>, UNITS> textures;
    // The program asked for, and the one the driver has: it is sent only when
    // a draw or a uniform needs it.
    GLuint wantedProgram = 0;
    Setting<GLuint> program;
    Setting<GLuint> readFramebuffer;
    Setting<GLuint> drawFramebuffer;
    Setting<GLuint> arrayBuffer;
    Setting<GLuint> vertexArray;
    Setting<std::array<GLenum, 2>> blendFunc;
    Setting<GLenum> blendEquation;
    Setting<std::array<GLint, 4>> viewport;
    Setting<std::array<GLint, 4>> scissor;
    Setting<std::array<GLfloat, 4>> clearColor;
    Setting<std::array<GLboolean, 4>> colorMask;
    Setting<GLenum> depthFunc;
    Setting<GLboolean> depthMask;
    Setting<GLfloat> clearDepth;
    Setting<GLenum> cullFace;
    Setting<GLenum> frontFace;
    Setting<GLint> unpackAlignment;
    // The uniform values of each linked program, by location.
    std::map<std::pair<GLuint, GLint>, std::vector<unsigned char>> uniforms;
};

es3::DriverEntryPoints real;
Record record;

int wantedUnit() {
    // Unsigned arithmetic: 0x84C3 gives 3, and a value below TEXTURE0 wraps round to a huge
    // number, so one comparison refuses both ends with -1.
    const GLenum unit = record.wantedUnit - es3::TEXTURE0;
    return unit < UNITS ? static_cast<int>(unit) : -1;
}

void sendActiveTexture() {
    if (record.activeTexture.change(record.wantedUnit)) real.activeTexture(record.wantedUnit);
}

void sendProgram() {
    if (record.program.change(record.wantedProgram)) real.useProgram(record.wantedProgram);
}

void APIENTRY enable(GLenum cap) {
    // enable and disable share one entry per capability, which is created as unknown on first use,
    // so the first call for a capability is sent whichever it is.
    if (record.enables[cap].change(true)) real.enable(cap);
}
void APIENTRY disable(GLenum cap) {
    if (record.enables[cap].change(false)) real.disable(cap);
}
void APIENTRY activeTexture(GLenum unit) { record.wantedUnit = unit; }
void APIENTRY bindTexture(GLenum target, GLuint texture) {
    const int unit = wantedUnit();
    // An unchanged binding returns before the unit is sent, so a pass over all units with nothing
    // new, as in sendDriverState, costs no driver call. Other targets and units out of range skip
    // the record and are forwarded.
    if (target == GL_TEXTURE_2D && unit >= 0 && !record.textures[unit].change(texture)) return;
    // Must precede the bind, which works on the unit the driver has active, not on the one noted
    // here.
    sendActiveTexture();
    real.bindTexture(target, texture);
}
// The calls that work on the active unit's texture, or may ask which it is.
void APIENTRY texImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                         GLenum format, GLenum type, const void* pixels) {
    sendActiveTexture();
    real.texImage2D(target, level, internalformat, width, height, border, format, type, pixels);
}
void APIENTRY texSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                            GLenum format, GLenum type, const void* pixels) {
    sendActiveTexture();
    real.texSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
}
void APIENTRY texParameteri(GLenum target, GLenum pname, GLint param) {
    sendActiveTexture();
    real.texParameteri(target, pname, param);
}
void APIENTRY copyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                GLsizei width, GLsizei height) {
    sendActiveTexture();
    real.copyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
}
void APIENTRY getIntegerv(GLenum pname, GLint* params) {
    // The query may be for the active unit, its texture or the current program, so both postponed
    // values are sent before the driver answers.
    sendActiveTexture();
    sendProgram();
    real.getIntegerv(pname, params);
}
void APIENTRY getFloatv(GLenum pname, GLfloat* params) {
    sendActiveTexture();
    sendProgram();
    real.getFloatv(pname, params);
}
void APIENTRY deleteTextures(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        for (Setting<GLuint>& bound : record.textures) {
            // The driver may give a deleted name to a new texture. Were the old binding still
            // known, binding the new one would look unchanged and be dropped.
            if (bound.value == names[i]) bound.known = false;
        }
    }
    real.deleteTextures(n, names);
}
void APIENTRY useProgram(GLuint program) { record.wantedProgram = program; }
void APIENTRY drawArrays(GLenum mode, GLint first, GLsizei count) {
    // drawArrays is the table's one drawing entry that uses a program, so a useProgram followed by
    // another before any draw or uniform never reaches the driver.
    sendProgram();
    real.drawArrays(mode, first, count);
}
void forgetUniforms(GLuint program) {
    auto& uniforms = record.uniforms;
    // The map is ordered by program, then location, so one program's entries lie side by side
    // between its lowest and highest possible location.
    uniforms.erase(uniforms.lower_bound({program, INT32_MIN}), uniforms.upper_bound({program, INT32_MAX}));
}
// A program made current stays until another is, even when deleted.
void APIENTRY deleteProgram(GLuint program) {
    // A program asked for but not yet sent has to become current before it is deleted: afterwards
    // its name would be gone and the draws that follow could not use it.
    if (record.wantedProgram == program) sendProgram();
    // Makes the next use be sent even if a new program has been given the same name.
    if (record.program.value == program) record.program.known = false;
    forgetUniforms(program);
    real.deleteProgram(program);
}
// Linking sets every uniform to its initial value.
void APIENTRY linkProgram(GLuint program) {
    // Without this, a uniform set to 1 before linking and again after it would be dropped as
    // unchanged, while the driver holds 0.
    forgetUniforms(program);
    real.linkProgram(program);
}
// True when the uniform of the current program must be sent; records it.
bool uniformChanges(GLint location, const void* values, std::size_t bytes) {
    // A uniform call sets the driver's current program, and the record is looked up by that
    // program, so it has to be sent before either.
    sendProgram();
    // The driver ignores location -1, so there is no value to keep for it.
    if (location < 0 || !record.program.known) return true;
    const auto* begin = static_cast<const unsigned char*>(values);
    std::vector<unsigned char>& kept = record.uniforms[{record.program.value, location}];
    // The length counts too: two vectors (32 bytes) followed by one (16 bytes) is sent again, and
    // the record then holds 16 bytes. A location not seen before has an empty entry and so
    // differs.
    if (kept.size() == bytes && std::memcmp(kept.data(), begin, bytes) == 0) return false;
    kept.assign(begin, begin + bytes);
    return true;
}
void APIENTRY uniform1i(GLint location, GLint value) {
    if (uniformChanges(location, &value, sizeof value)) real.uniform1i(location, value);
}
void APIENTRY uniform1f(GLint location, GLfloat value) {
    if (uniformChanges(location, &value, sizeof value)) real.uniform1f(location, value);
}
void APIENTRY uniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    // Gathered into 16 bytes laid out as uniform4fv would pass them, so the two calls share one
    // record for a location.
    const GLfloat values[4] = {x, y, z, w};
    if (uniformChanges(location, values, sizeof values)) real.uniform4f(location, x, y, z, w);
}
void APIENTRY uniform4iv(GLint location, GLsizei count, const GLint* values) {
    // A negative count goes straight to the driver, which reports it; converted to std::size_t it
    // would become an enormous length to read. A count of 2 gives 32 bytes.
    if (count < 0 || uniformChanges(location, values, 4 * sizeof(GLint) * static_cast<std::size_t>(count)))
        real.uniform4iv(location, count, values);
}
void APIENTRY uniform4fv(GLint location, GLsizei count, const GLfloat* values) {
    if (count < 0 || uniformChanges(location, values, 4 * sizeof(GLfloat) * static_cast<std::size_t>(count)))
        real.uniform4fv(location, count, values);
}
void APIENTRY uniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values) {
    if (count < 0 || transpose ||
        uniformChanges(location, values, 16 * sizeof(GLfloat) * static_cast<std::size_t>(count)))
        real.uniformMatrix4fv(location, count, transpose, values);
}
void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer) {
    bool send = false;
    // FRAMEBUFFER stands for both bindings, so it passes both tests. change() is written before
    // `|| send` so that it runs, and records, even when `send` is already true. With 5 bound for
    // reading only, binding 5 to FRAMEBUFFER changes just the draw side and is still sent.
    if (target != es3::DRAW_FRAMEBUFFER) send = record.readFramebuffer.change(framebuffer) || send;
    if (target != es3::READ_FRAMEBUFFER) send = record.drawFramebuffer.change(framebuffer) || send;
    if (send) real.bindFramebuffer(target, framebuffer);
}
void APIENTRY deleteFramebuffers(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        // A deleted name can be handed out again, so bindings that held it become unknown, as with
        // textures.
        if (record.readFramebuffer.value == names[i]) record.readFramebuffer.known = false;
        if (record.drawFramebuffer.value == names[i]) record.drawFramebuffer.known = false;
    }
    real.deleteFramebuffers(n, names);
}
void APIENTRY bindBuffer(GLenum target, GLuint buffer) {
    // Only this target is recorded; others are forwarded. The table has no entry that deletes
    // buffers or vertex arrays, so neither record needs the invalidation textures get.
    if (target == es3::ARRAY_BUFFER && !record.arrayBuffer.change(buffer)) return;
    real.bindBuffer(target, buffer);
}
void APIENTRY bindVertexArray(GLuint array) {
    if (record.vertexArray.change(array)) real.bindVertexArray(array);
}
void APIENTRY blendFunc(GLenum source, GLenum destination) {
    // Both factors form one setting: a change in either sends the pair.
    if (record.blendFunc.change({source, destination})) real.blendFunc(source, destination);
}
void APIENTRY blendEquation(GLenum mode) {
    if (record.blendEquation.change(mode)) real.blendEquation(mode);
}
void APIENTRY viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (record.viewport.change({x, y, width, height})) real.viewport(x, y, width, height);
}
void APIENTRY scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (record.scissor.change({x, y, width, height})) real.scissor(x, y, width, height);
}
void APIENTRY clearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    if (record.clearColor.change({red, green, blue, alpha})) real.clearColor(red, green, blue, alpha);
}
void APIENTRY colorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    if (record.colorMask.change({red, green, blue, alpha})) real.colorMask(red, green, blue, alpha);
}
void APIENTRY depthFunc(GLenum func) {
    if (record.depthFunc.change(func)) real.depthFunc(func);
}
void APIENTRY depthMask(GLboolean flag) {
    if (record.depthMask.change(flag)) real.depthMask(flag);
}
void APIENTRY clearDepthf(GLfloat depth) {
    if (record.clearDepth.change(depth)) real.clearDepthf(depth);
}
void APIENTRY cullFace(GLenum mode) {
    if (record.cullFace.change(mode)) real.cullFace(mode);
}
void APIENTRY frontFace(GLenum mode) {
    if (record.frontFace.change(mode)) real.frontFace(mode);
}
void APIENTRY pixelStorei(GLenum pname, GLint param) {
    // The other pixel-store settings, PACK_ALIGNMENT among them, are forwarded each time.
    if (pname == es3::UNPACK_ALIGNMENT && !record.unpackAlignment.change(param)) return;
    real.pixelStorei(pname, param);
}

}  // namespace

es3::DriverEntryPoints filtering(const es3::DriverEntryPoints& driver) {
    // Must be the driver's own table: given one returned from here, the functions above would call
    // themselves instead of the driver.
    real = driver;
    forget();
    // Starting from a copy leaves the entries not replaced below, such as clear and bufferData,
    // going straight to the driver. A new filtering function has an effect only once it is
    // assigned here.
    es3::DriverEntryPoints table = driver;
    table.enable = enable;
    table.disable = disable;
    table.activeTexture = activeTexture;
    table.bindTexture = bindTexture;
    table.texImage2D = texImage2D;
    table.texSubImage2D = texSubImage2D;
    table.texParameteri = texParameteri;
    table.copyTexSubImage2D = copyTexSubImage2D;
    table.getIntegerv = getIntegerv;
    table.getFloatv = getFloatv;
    table.deleteTextures = deleteTextures;
    table.useProgram = useProgram;
    table.drawArrays = drawArrays;
    table.deleteProgram = deleteProgram;
    table.linkProgram = linkProgram;
    table.uniform1i = uniform1i;
    table.uniform1f = uniform1f;
    table.uniform4f = uniform4f;
    table.uniform4iv = uniform4iv;
    table.uniform4fv = uniform4fv;
    table.uniformMatrix4fv = uniformMatrix4fv;
    table.bindFramebuffer = bindFramebuffer;
    table.deleteFramebuffers = deleteFramebuffers;
    table.bindBuffer = bindBuffer;
    table.bindVertexArray = bindVertexArray;
    table.blendFunc = blendFunc;
    table.blendEquation = blendEquation;
    table.viewport = viewport;
    table.scissor = scissor;
    table.clearColor = clearColor;
    table.colorMask = colorMask;
    table.depthFunc = depthFunc;
    table.depthMask = depthMask;
    table.clearDepthf = clearDepthf;
    table.cullFace = cullFace;
    table.frontFace = frontFace;
    table.pixelStorei = pixelStorei;
    return table;
}

// Also returns the wanted unit to TEXTURE0 and the wanted program to 0, so a caller that needs
// others has to ask for them again.
void forget() { record = Record{}; }

}  // namespace driverState

}  // namespace fixed_function
