/*
 * Puts a fragment program in force around each draw while the combiners are enabled, then restores
 * the one the application had. Binding refreshes what follows from the combiner state, asks the
 * driver for the conditions of the draw, finds or builds the program for both, and uploads the
 * constants. The flags and the previous program in the context's draw cache carry this from the
 * begin to its matching end. While a list is being compiled, the program changes around closed
 * segments, and the next segment is opened afterwards.
 */
#include "emulation/draw.h"

#include "emulation/driver.h"
#include "emulation/program_key.h"
#include "emulation/shading_api.h"

#include <initializer_list>

namespace emulation {

namespace {

struct TargetEnable {
    GLenum cap;
    TextureTarget target;
};

// Highest priority first.
constexpr TargetEnable TARGET_PRIORITY[] = {{TEXTURE_CUBE_MAP, TARGET_CUBE_MAP},
                                            {TEXTURE_3D, TARGET_3D},
                                            {TEXTURE_RECTANGLE, TARGET_RECTANGLE},
                                            {GL_TEXTURE_2D, TARGET_2D},
                                            {GL_TEXTURE_1D, TARGET_1D}};

// The active unit's target, asked only of the targets the driver has.
TextureTarget enabledTarget(unsigned availableTargets) {
    // The driver answers for the active texture unit, so the caller selects the unit first. With
    // both GL_TEXTURE_2D and TEXTURE_CUBE_MAP enabled, the cube map is found first and returned.
    // The availability bit is tested before the call because glIsEnabled raises GL_INVALID_ENUM
    // for a cap the driver does not know.
    for (const TargetEnable& enable : TARGET_PRIORITY) {
        if ((availableTargets & targetBit(enable.target)) && driver::glIsEnabled(enable.cap) != GL_FALSE) {
            return enable.target;
        }
    }
    return TARGET_NONE;
}

// A texture may report the unsized format or a sized one, so both sorts are listed, with the
// packed depth and stencil formats.
bool isDepthFormat(GLint format) {
    for (GLint depth : {GL_DEPTH_COMPONENT, DEPTH_COMPONENT16, DEPTH_COMPONENT24, DEPTH_COMPONENT32, DEPTH_COMPONENT32F,
                        DEPTH_STENCIL, DEPTH24_STENCIL8, DEPTH32F_STENCIL8}) {
        if (format == depth) return true;
    }
    return false;
}

GLenum targetEnum(TextureTarget target) {
    switch (target) {
    case TARGET_1D:
        return GL_TEXTURE_1D;
    case TARGET_RECTANGLE:
        return TEXTURE_RECTANGLE;
    case TARGET_CUBE_MAP:
        return TEXTURE_CUBE_MAP;
    // Stands for TARGET_2D: texelKind returns before it gets here with no target or a 3D one.
    default:
        return GL_TEXTURE_2D;
    }
}

// What the active unit's texture of the target holds (generator.h). GLSL
// 1.10 has no shadow sampler for a cube map: its comparison is not made.
TexelKind texelKind(const ContextRecord& context, TextureTarget target) {
    if (target == TARGET_NONE || target == TARGET_3D || !driver::queriesTextures()) return TEXEL_COLOUR;
    const GLenum name = targetEnum(target);
    GLint format = 0;
    // Level queries take a single face of a cube map, while the parameter queries below take the
    // cube map's own name.
    driver::glGetTexLevelParameteriv(target == TARGET_CUBE_MAP ? TEXTURE_CUBE_MAP_POSITIVE_X : name, 0,
                                     GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (!isDepthFormat(format)) return TEXEL_COLOUR;
    GLint mode = GL_LUMINANCE;
    driver::glGetTexParameteriv(name, DEPTH_TEXTURE_MODE, &mode);
    GLint compare = GL_NONE;
    // Where comparesDepth is false, compare stays GL_NONE and a depth texture is read as plain
    // depth.
    if (context.comparesDepth) driver::glGetTexParameteriv(name, TEXTURE_COMPARE_MODE, &compare);
    const bool inAlpha = mode == GL_ALPHA;
    if (compare == COMPARE_R_TO_TEXTURE && target != TARGET_CUBE_MAP)
        return inAlpha ? TEXEL_SHADOW_IN_ALPHA : TEXEL_SHADOW;
    return inAlpha ? TEXEL_DEPTH_IN_ALPHA : TEXEL_DEPTH;
}

DrawConditions currentConditions(const ContextRecord& context, const ShadingApi& gl) {
    DrawConditions conditions;
    // Only units the program samples are looked at, so enabling a texture on another unit neither
    // changes the conditions nor leads to another program. A mask of binary 101 visits units 0 and
    // 2; a mask of 0 skips the driver queries altogether.
    const unsigned sampled = context.draw.liveness.sampledUnits();
    if (sampled) {
        GLint original = 0;
        driver::glGetIntegerv(ACTIVE_TEXTURE, &original);
        GLint active = original;
        for (int unit = 0; unit < context.textureUnits; ++unit) {
            if (!(sampled & (1u << unit))) continue;
            const GLint wanted = static_cast<GLint>(TEXTURE0) + unit;
            // The variable active follows the driver's selection, so a unit that is already
            // selected costs no call.
            if (active != wanted) {
                gl.activeTexture(static_cast<GLenum>(wanted));
                active = wanted;
            }
            conditions.targets[unit] = enabledTarget(context.textureTargets);
            conditions.kinds[unit] = texelKind(context, conditions.targets[unit]);
            if (driver::language().specialisesSampling())
                conditions.sampling[unit] = driver::language().unitSampling(unit);
        }
        // The active unit is the application's state and must be back before its next texture
        // call.
        if (active != original) gl.activeTexture(static_cast<GLenum>(original));
    }
    // Fog is asked about only when the program reads its factor; otherwise the defaults stay and
    // fog changes do not affect the key.
    if (context.draw.liveness.readsFogFactor()) {
        conditions.fogEnabled = driver::glIsEnabled(GL_FOG) != GL_FALSE;
        GLint mode = GL_EXP;
        driver::glGetIntegerv(GL_FOG_MODE, &mode);
        conditions.fogMode = static_cast<GLenum>(mode);
    }
    return conditions;
}

void refreshForState(ContextRecord& context) {
    DrawCache& cache = context.draw;
    // Everything below depends on the combiner state alone, so it holds until programVersion moves
    // on.
    if (cache.version == context.programVersion) return;
    cache.liveness = analyse(context.state, context.textureUnits);
    cache.stateKey = stateKey(context.state);
    // programFor compares only the conditions with the cached ones, so without this reset a new
    // state under equal conditions would go on using the old state's program.
    cache.program = nullptr;
    cache.version = context.programVersion;
}

// Generates the text for a cache miss. The general source is made with no constants folded in; a
// second one is made only if the state has constants that can be folded.
ProgramSources sourcesFor(const ContextRecord& context, const DrawConditions& conditions) {
    const DrawCache& cache = context.draw;
    ProgramSources sources;
    sources.sampledUnits = cache.liveness.sampledUnits();
    sources.general = generateFragmentProgram(context.state, cache.liveness, conditions, context.textureUnits, {},
                                              driver::language());
    sources.folding = foldableConstants(context.state, cache.liveness);
    if (sources.folding.any()) {
        sources.folded = generateFragmentProgram(context.state, cache.liveness, conditions, context.textureUnits,
                                                 sources.folding, driver::language());
    }
    return sources;
}

CombinerProgram& programFor(ContextRecord& context, const DrawConditions& conditions) {
    DrawCache& cache = context.draw;
    // The shortcut for repeated draws: refreshForState has already dropped the pointer if the
    // state changed, so equal conditions are enough here.
    if (cache.program && cache.conditions == conditions) return *cache.program;
    // The full key is the state's key followed by the conditions. Starting again from stateKey
    // keeps the conditions of an earlier draw out of it.
    cache.key = cache.stateKey;
    appendConditions(cache.key, conditions);
    CombinerProgram* program = context.programs.find(cache.key);
    if (!program) program = &context.programs.build(cache.key, sourcesFor(context, conditions));
    // This is a plain pointer into context.programs, so the entry must stay at its address while
    // the cache refers to it.
    cache.program = program;
    cache.conditions = conditions;
    return *program;
}

// Uploads the two constant colours if any component differs from what this program last received.
// The uniform calls act on the program in use, so bind makes it current first.
void uploadConstants(const ShadingApi& gl, const CombinerState& state, LinkedProgram& program) {
    int levels[2][4];
    // Starting from the uploaded flag forces the first upload, whatever uploadedLevels holds by
    // then.
    bool same = program.uploaded;
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 4; ++i) {
            levels[c][i] = constantLevel(state.constantColor[c][i]);
            same = same && levels[c][i] == program.uploadedLevels[c][i];
        }
    }
    if (same) return;
    for (int c = 0; c < 2; ++c) {
        // A negative location means the linked program has no such uniform; its levels are still
        // recorded so that later comparisons match.
        if (program.constantLocation[c] >= 0) {
            gl.uniform4f(program.constantLocation[c], static_cast<GLfloat>(levels[c][0]),
                         static_cast<GLfloat>(levels[c][1]), static_cast<GLfloat>(levels[c][2]),
                         static_cast<GLfloat>(levels[c][3]));
        }
        for (int i = 0; i < 4; ++i) program.uploadedLevels[c][i] = levels[c][i];
    }
    program.uploaded = true;
}

// A linked program's uniforms start at 0, as uploadedStageLevels does.
void uploadStageConstants(const ShadingApi& gl, const CombinerState& state, LinkedProgram& program) {
    if (program.stageConstantsLocation < 0) return;
    GLfloat levels[MAX_STAGES * 2 * 4];
    bool same = true;
    for (int stage = 0; stage < MAX_STAGES; ++stage) {
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < 4; ++i) {
                const int level = constantLevel(state.stageConstantColor[stage][c][i]);
                same = same && level == program.uploadedStageLevels[stage][c][i];
                program.uploadedStageLevels[stage][c][i] = level;
                // Colours lie stage by stage, two to a stage, four components each: component 2 of
                // colour 1 in stage 1 goes to (1 * 2 + 1) * 4 + 2 = 14.
                levels[(stage * 2 + c) * 4 + i] = static_cast<GLfloat>(level);
            }
        }
    }
    // One call sends the whole array, even if a single component changed.
    if (!same) gl.uniform4fv(program.stageConstantsLocation, MAX_STAGES * 2, levels);
}

// Returns true only when a program was put in use, which is when the caller owes an unbind. On
// false the draw runs with whatever program was current before.
bool bind(ContextRecord& context) {
    const ShadingApi& gl = shadingApi();
    if (!context.enabled || !gl.complete()) return false;
    refreshForState(context);
    const DrawConditions conditions = currentConditions(context, gl);
    GLint previous = 0;
    // Read before programFor, so that the failure path can put this program back whatever building
    // did to the binding.
    driver::glGetIntegerv(CURRENT_PROGRAM, &previous);
    LinkedProgram& program = programFor(context, conditions).forConstants(context.state);
    if (!program.id) {
        gl.useProgram(static_cast<GLuint>(previous));
        return false;
    }
    gl.useProgram(program.id);
    uploadConstants(gl, context.state, program);
    uploadStageConstants(gl, context.state, program);
    context.draw.previousProgram = previous;
    return true;
}

// Valid only after bind returned true, since only then is previousProgram written for this draw.
void unbind(ContextRecord& context) { shadingApi().useProgram(static_cast<GLuint>(context.draw.previousProgram)); }

// While a list is compiled the driver must not record the binding: under
// GL_COMPILE_AND_EXECUTE the program is bound and unbound between segments.
void compileBegin(ContextRecord& context) {
    DrawCache& cache = context.draw;
    ListCompilation& compiling = context.compiling;
    const bool executes = compiling.mode == GL_COMPILE_AND_EXECUTE;
    if (executes && cache.insideBegin) return;  // the driver's error
    const bool bindsNow = executes && context.enabled;
    // A new segment is needed to bind outside the list, or to keep this draw behind the emulated
    // ops compiled before it. If closeSegment fails, the draw joins the open segment and no
    // program is bound.
    if ((bindsNow || drawNeedsNewSegment(context)) && closeSegment(context)) {
        if (bindsNow) cache.bound = bind(context);
        openSegment(context);
    }
    // Comes after openSegment, so that the mark lands on the segment that receives the glBegin.
    noteDrawing(context);
    compiling.insidePrimitive = true;
    // insideBegin follows executed primitives only: under GL_COMPILE it stays false, and
    // insidePrimitive alone records the open glBegin.
    cache.insideBegin = executes;
}

void compileEnd(ContextRecord& context) {
    DrawCache& cache = context.draw;
    context.compiling.insidePrimitive = false;
    // Under GL_COMPILE nothing was bound, so clearing insidePrimitive is all there is to do.
    if (!cache.insideBegin) return;
    cache.insideBegin = false;
    if (!cache.bound) return;
    const bool closed = closeSegment(context);
    unbind(context);
    cache.bound = false;
    // Opens a segment only if one was closed above, which keeps the two calls paired.
    if (closed) openSegment(context);
}

}  // namespace

void beginPrimitive(ContextRecord& context) {
    if (context.compiling.active()) {
        compileBegin(context);
        return;
    }
    DrawCache& cache = context.draw;
    // A nested begin is ignored: a second bind would save the emulation's own program as
    // previousProgram and lose the application's.
    if (cache.insideBegin) return;
    cache.insideBegin = true;
    cache.bound = bind(context);
}

// Runs after the driver's glEnd because glUseProgram is an error between glBegin and glEnd. An end
// without a begin does nothing.
void endPrimitive(ContextRecord& context) {
    if (context.compiling.active()) {
        compileEnd(context);
        return;
    }
    DrawCache& cache = context.draw;
    if (!cache.insideBegin) return;
    cache.insideBegin = false;
    if (cache.bound) unbind(context);
    cache.bound = false;
}

void beginWholeDraw(ContextRecord& context) {
    if (context.draw.insideBegin || context.compiling.insidePrimitive) return;
    // Lets endWholeDraw tell whether this call acted; by then insideBegin may be set by this very
    // draw, so it cannot answer that.
    context.draw.wholeDraw = true;
    beginPrimitive(context);
}

void endWholeDraw(ContextRecord& context) {
    if (!context.draw.wholeDraw) return;
    context.draw.wholeDraw = false;
    endPrimitive(context);
}

// A segment holds no emulated command, so its draws all see the state of
// its start; one that leaves a primitive open keeps the program bound until
// the segment or the glEnd that closes it.
void callSegment(ContextRecord& context, const Segment& segment) {
    DrawCache& cache = context.draw;
    // Inside an open primitive, the program was already settled at its begin and must not change.
    if (segment.draws && !cache.insideBegin) cache.bound = bind(context);
    driver::glCallList(segment.list);
    // Equal flags mean the segment leaves the primitive as it found it. With before false and
    // after true, insideBegin becomes true and the program stays bound past this call.
    if (segment.primitiveAfter != segment.primitiveBefore) cache.insideBegin = segment.primitiveAfter;
    if (cache.bound && !cache.insideBegin) {
        unbind(context);
        cache.bound = false;
    }
}

}  // namespace emulation
