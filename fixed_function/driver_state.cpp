#include "fixed_function/driver_state.h"

#include <array>
#include <cstring>
#include <map>

namespace fixed_function {

namespace driverState {

namespace {

constexpr int UNITS = 32;

// A value not yet sent, or unknown since (a name deleted while bound).
template <typename T>
struct Setting {
    T value{};
    bool known = false;
    // True when the value must be sent; records it.
    bool change(const T& wanted) {
        if (known && std::memcmp(&value, &wanted, sizeof(T)) == 0) return false;
        value = wanted;
        known = true;
        return true;
    }
};

struct Record {
    std::map<GLenum, Setting<bool>> enables;
    Setting<GLenum> activeTexture;
    std::array<Setting<GLuint>, UNITS> textures;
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
};

es3::DriverEntryPoints real;
Record record;

int activeUnit() {
    if (!record.activeTexture.known) return -1;
    const GLenum unit = record.activeTexture.value - es3::TEXTURE0;
    return unit < UNITS ? static_cast<int>(unit) : -1;
}

void APIENTRY enable(GLenum cap) {
    if (record.enables[cap].change(true)) real.enable(cap);
}
void APIENTRY disable(GLenum cap) {
    if (record.enables[cap].change(false)) real.disable(cap);
}
void APIENTRY activeTexture(GLenum unit) {
    if (record.activeTexture.change(unit)) real.activeTexture(unit);
}
void APIENTRY bindTexture(GLenum target, GLuint texture) {
    const int unit = activeUnit();
    if (target == es3::TEXTURE_2D && unit >= 0 && !record.textures[unit].change(texture)) return;
    real.bindTexture(target, texture);
}
void APIENTRY deleteTextures(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        for (Setting<GLuint>& bound : record.textures) {
            if (bound.value == names[i]) bound.known = false;
        }
    }
    real.deleteTextures(n, names);
}
void APIENTRY useProgram(GLuint program) {
    if (record.program.change(program)) real.useProgram(program);
}
void APIENTRY deleteProgram(GLuint program) {
    if (record.program.value == program) record.program.known = false;
    real.deleteProgram(program);
}
void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer) {
    bool send = false;
    if (target != es3::DRAW_FRAMEBUFFER) send = record.readFramebuffer.change(framebuffer) || send;
    if (target != es3::READ_FRAMEBUFFER) send = record.drawFramebuffer.change(framebuffer) || send;
    if (send) real.bindFramebuffer(target, framebuffer);
}
void APIENTRY deleteFramebuffers(GLsizei n, const GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) {
        if (record.readFramebuffer.value == names[i]) record.readFramebuffer.known = false;
        if (record.drawFramebuffer.value == names[i]) record.drawFramebuffer.known = false;
    }
    real.deleteFramebuffers(n, names);
}
void APIENTRY bindBuffer(GLenum target, GLuint buffer) {
    if (target == es3::ARRAY_BUFFER && !record.arrayBuffer.change(buffer)) return;
    real.bindBuffer(target, buffer);
}
void APIENTRY bindVertexArray(GLuint array) {
    if (record.vertexArray.change(array)) real.bindVertexArray(array);
}
void APIENTRY blendFunc(GLenum source, GLenum destination) {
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
    if (pname == es3::UNPACK_ALIGNMENT && !record.unpackAlignment.change(param)) return;
    real.pixelStorei(pname, param);
}

}  // namespace

es3::DriverEntryPoints filtering(const es3::DriverEntryPoints& driver) {
    real = driver;
    forget();
    es3::DriverEntryPoints table = driver;
    table.enable = enable;
    table.disable = disable;
    table.activeTexture = activeTexture;
    table.bindTexture = bindTexture;
    table.deleteTextures = deleteTextures;
    table.useProgram = useProgram;
    table.deleteProgram = deleteProgram;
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

void forget() { record = Record{}; }

}  // namespace driverState

}  // namespace fixed_function
