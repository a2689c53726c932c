/*
 * Fills a table of driver functions by name and hands out one shared copy of it. The lookup runs
 * on the first shadingApi call; callers then ask complete before they use a pointer, as the table
 * may have gaps.
 */
#include "emulation/shading_api.h"

#include "emulation/driver.h"

namespace emulation {

namespace {

template <typename Function>
void lookUp(Function& function, const char* name) {
    // The member's own pointer type is deduced as Function, so each address is cast to the
    // signature it will be called with.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(driver::procAddress(name)));
}

ShadingApi load() {
    ShadingApi api;
    lookUp(api.createShader, "glCreateShader");
    lookUp(api.shaderSource, "glShaderSource");
    lookUp(api.compileShader, "glCompileShader");
    lookUp(api.getShaderiv, "glGetShaderiv");
    lookUp(api.getShaderInfoLog, "glGetShaderInfoLog");
    lookUp(api.deleteShader, "glDeleteShader");
    lookUp(api.createProgram, "glCreateProgram");
    lookUp(api.attachShader, "glAttachShader");
    lookUp(api.linkProgram, "glLinkProgram");
    lookUp(api.getProgramiv, "glGetProgramiv");
    lookUp(api.getProgramInfoLog, "glGetProgramInfoLog");
    lookUp(api.deleteProgram, "glDeleteProgram");
    lookUp(api.useProgram, "glUseProgram");
    lookUp(api.getUniformLocation, "glGetUniformLocation");
    lookUp(api.uniform1i, "glUniform1i");
    lookUp(api.uniform4f, "glUniform4f");
    lookUp(api.uniform4fv, "glUniform4fv");
    lookUp(api.activeTexture, "glActiveTexture");
    return api;
}

}  // namespace

// All or nothing: one gap is enough to make build and driverBuildsPrograms give up before calling
// anything.
bool ShadingApi::complete() const {
    return createShader && shaderSource && compileShader && getShaderiv && getShaderInfoLog && deleteShader &&
           createProgram && attachShader && linkProgram && getProgramiv && getProgramInfoLog && deleteProgram &&
           useProgram && getUniformLocation && uniform1i && uniform4f && uniform4fv && activeTexture;
}

const ShadingApi& shadingApi() {
    // Initialised once, even with several threads arriving together. Later calls return the same
    // table, whatever the first lookup found.
    static const ShadingApi api = load();
    return api;
}

}  // namespace emulation
