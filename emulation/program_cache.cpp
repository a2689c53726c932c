/*
 * Turns generated GLSL source into linked programs and keeps them by key. A caller tries find
 * first and calls build on a miss; build links the general source and, only if that succeeds, the
 * folded one, and forConstants then picks between the two for each draw. Id 0 marks a program that
 * could not be built. The entry stays in the map even so, which means find returns it and the same
 * failure is not compiled again.
 */
#include "emulation/program_cache.h"

#include "emulation/driver.h"
#include "emulation/generator.h"
#include "emulation/shading_api.h"
#include "emulation/tokens.h"

#include <cstdio>
#include <vector>

namespace emulation {

namespace {

// Shared by all caches of the process; build counts an entry before linking it, so failed links
// are included.
unsigned builtCount = 0;

void reportFailure(const char* what, const std::vector<GLchar>& log, const std::string& source) {
    std::fprintf(stderr, "register combiners: the fragment program failed to %s:\n%s\n%s\n", what, log.data(),
                 source.c_str());
}

std::vector<GLchar> shaderLog(const ShadingApi& gl, GLuint shader) {
    GLint length = 0;
    gl.getShaderiv(shader, INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so that data() is a terminated string for the "%s" in
    // reportFailure even when the driver reports a length of 0.
    std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log;
}

std::vector<GLchar> programLog(const ShadingApi& gl, GLuint program) {
    GLint length = 0;
    gl.getProgramiv(program, INFO_LOG_LENGTH, &length);
    std::vector<GLchar> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl.getProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log;
}

// Returns a program the caller owns, or 0 after printing the log and deleting what was created.
GLuint compileAndLink(const ShadingApi& gl, const std::string& source) {
    const GLuint shader = gl.createShader(FRAGMENT_SHADER);
    const GLchar* text = source.c_str();
    gl.shaderSource(shader, 1, &text, nullptr);
    gl.compileShader(shader);
    GLint compiled = GL_FALSE;
    gl.getShaderiv(shader, COMPILE_STATUS, &compiled);
    if (!compiled) {
        reportFailure("compile", shaderLog(gl, shader), source);
        gl.deleteShader(shader);
        return 0;
    }
    const GLuint program = gl.createProgram();
    gl.attachShader(program, shader);
    gl.linkProgram(program);
    // The program keeps the attached shader alive, so this only gives up our own reference: GL
    // frees the shader when the program goes.
    gl.deleteShader(shader);
    GLint linked = GL_FALSE;
    gl.getProgramiv(program, LINK_STATUS, &linked);
    if (!linked) {
        reportFailure("link", programLog(gl, program), source);
        gl.deleteProgram(program);
        return 0;
    }
    return program;
}

LinkedProgram link(const ShadingApi& gl, const std::string& source, unsigned sampledUnits) {
    LinkedProgram program;
    if (source.empty()) return program;  // no program in the driver's language
    program.id = compileAndLink(gl, source);
    if (!program.id) return program;
    // glUniform1i writes to the current program, so this one has to be current before the samplers
    // are set. It is left current on return.
    gl.useProgram(program.id);
    program.constantLocation[0] = gl.getUniformLocation(program.id, CONSTANT0_UNIFORM);
    program.constantLocation[1] = gl.getUniformLocation(program.id, CONSTANT1_UNIFORM);
    program.stageConstantsLocation = gl.getUniformLocation(program.id, STAGE_CONSTANTS_UNIFORM);
    for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit) {
        // Each sampler gets the unit of its own number, once, as uniform values stay with the
        // program. With sampledUnits 5 only units 0 and 2 are set.
        if (!(sampledUnits & (1u << unit))) continue;
        const GLint location = gl.getUniformLocation(program.id, samplerUniform(unit).c_str());
        if (location >= 0) gl.uniform1i(location, unit);
    }
    return program;
}

}  // namespace

LinkedProgram& CombinerProgram::forConstants(const CombinerState& state) {
    // The folded program fits only the constants it was built with; other colours fall back to the
    // general one, whose id may be 0.
    return folded.id && folding.holdsFor(state) ? folded : general;
}

CombinerProgram* ProgramCache::find(const std::string& key) {
    // The pointer stays valid while the map grows, since unordered_map does not move its elements
    // on insertion.
    const auto found = programs.find(key);
    return found == programs.end() ? nullptr : &found->second;
}

CombinerProgram& ProgramCache::build(const std::string& key, const ProgramSources& sources) {
    // Creates the entry before anything can fail, so an incomplete API also leaves one, with both
    // ids 0.
    CombinerProgram& program = programs[key];
    const ShadingApi& gl = shadingApi();
    if (!gl.complete()) return program;
    ++builtCount;
    program.general = link(gl, sources.general, sources.sampledUnits);
    if (program.general.id && !sources.folded.empty()) {
        program.folded = link(gl, sources.folded, sources.sampledUnits);
        program.folding = sources.folding;
    }
    return program;
}

unsigned programsBuilt() { return builtCount; }

// Tries the program of the initial state and throws it away. It calls compileAndLink directly, so
// the current program does not change and programsBuilt does not count it.
bool driverBuildsPrograms(int textureUnits) {
    const ShadingApi& gl = shadingApi();
    if (!gl.complete()) return false;
    const CombinerState state = CombinerState::initial();
    const std::string source = generateFragmentProgram(state, analyse(state, textureUnits), DrawConditions{},
                                                       textureUnits, {}, driver::language());
    const GLuint program = compileAndLink(gl, source);
    if (program) gl.deleteProgram(program);
    return program != 0;
}

}  // namespace emulation
