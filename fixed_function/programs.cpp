/*
 * Builds, caches and makes current the GLSL programs that draws go through. A primitive uses the
 * caller's own program or one generated from the texture state, which then gets its matrices,
 * sampling modes and border colours; pixel rectangles and bitmaps use a separate pair. Shaders are
 * started first and asked about later in a batch, so compile errors are printed only when
 * checkCompiled runs. Each cache passes a static number of its own to remake and starts over when
 * that returns true, so that names from a lost context are not used again.
 */
#include "fixed_function/programs.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fixed_function {

namespace programs {

namespace {

// Pixel rectangles arrive in normalised device coordinates, with the
// position in the image in texels.
const char* const PIXEL_VERTEX_STAGE = "in vec4 ffVertex;\n"
                                       "in vec4 ffMultiTexCoord0;\n"
                                       "out vec2 ffPixel;\n"
                                       "void main() {\n"
                                       "    gl_Position = ffVertex;\n"
                                       "    ffPixel = ffMultiTexCoord0.xy;\n"
                                       "}\n";

// The image acts as a mask: a fragment whose texel has red below 0.5 is dropped, and the rest take
// the one raster colour. texelFetch takes whole texel indices, so the floor of 3.5 reads texel 3,
// with no filtering or wrapping.
const char* const BITMAP_FRAGMENTS = "in vec2 ffPixel;\n"
                                     "uniform sampler2D ffImage;\n"
                                     "uniform vec4 ffRasterColor;\n"
                                     "out vec4 ffFragColor;\n"
                                     "void main() {\n"
                                     "    if (texelFetch(ffImage, ivec2(floor(ffPixel)), 0).r < 0.5) discard;\n"
                                     "    ffFragColor = ffRasterColor;\n"
                                     "}\n";

const char* const IMAGE_FRAGMENTS = "in vec2 ffPixel;\n"
                                    "uniform sampler2D ffImage;\n"
                                    "out vec4 ffFragColor;\n"
                                    "void main() { ffFragColor = texelFetch(ffImage, ivec2(floor(ffPixel)), 0); }\n";

// -1 is what glGetUniformLocation gives for a uniform the linked program does not use; setUniforms
// skips those fields.
struct Locations {
    GLint modelView = -1;
    GLint projection = -1;
    GLint sampling = -1;
    GLint borderColor = -1;
    GLint fogColor = -1;
    GLint fogDensity = -1;
    GLint fogEnd = -1;
    GLint fogScale = -1;
};

// Keyed by program name. Since the driver may hand out a deleted name again, an entry must be
// dropped through forget, or a new program would be given the old one's locations.
std::unordered_map<GLuint, Locations>& knownPrograms() {
    static std::unordered_map<GLuint, Locations> programs;
    static unsigned knownIn = 0;
    if (remake(knownIn)) programs.clear();
    return programs;
}

// The source is kept only to be printed with the log should the compile fail.
struct StartedShader {
    GLuint shader;
    std::string source;
};

// Shaders compiled but not yet asked about: the driver may compile them side
// by side until the first question (KHR_parallel_shader_compile).
std::vector<StartedShader>& unchecked() {
    static std::vector<StartedShader> shaders;
    static unsigned startedIn = 0;
    if (remake(startedIn)) shaders.clear();  // a lost context's shaders are not asked about
    return shaders;
}

GLuint startCompile(GLenum type, const std::string& body) {
    const es3::DriverEntryPoints& gl = driver();
    // The version lines come first because GLSL ES wants #version at the very start of a shader.
    const std::string source = std::string(stage::VERSION_LINES) + body;
    const GLchar* text = source.c_str();
    const GLuint shader = gl.createShader(type);
    // The null length means the text is read up to its terminating zero. The driver copies it, so
    // the local string need not outlive this call.
    gl.shaderSource(shader, 1, &text, nullptr);
    gl.compileShader(shader);
    unchecked().push_back({shader, source});
    return shader;
}

// Says which of the shaders started failed to compile.
void checkCompiled() {
    const es3::DriverEntryPoints& gl = driver();
    // Asking for the compile status waits for the driver to finish that shader, so this belongs
    // after as many startCompile calls as possible. A failure is only printed; the shader keeps
    // its name and the caller goes on with it.
    for (const StartedShader& started : unchecked()) {
        GLint compiledOk = 0;
        gl.getShaderiv(started.shader, es3::COMPILE_STATUS, &compiledOk);
        if (compiledOk) continue;
        std::vector<GLchar> log(4096, '\0');
        gl.getShaderInfoLog(started.shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::fprintf(stderr, "fixed function: a program of the module failed to compile:\n%s\n%s\n", log.data(),
                     started.source.c_str());
    }
    // Emptying the list keeps a shader from being reported twice.
    unchecked().clear();
}

GLuint compile(GLenum type, const std::string& body) {
    const GLuint shader = startCompile(type, body);
    checkCompiled();
    return shader;
}

GLuint vertexStage() {
    static GLuint shader = 0;
    static unsigned madeIn = 0;
    // One vertex shader is shared by the environment programs and the callers' programs that bring
    // none. Its status is left for the next checkCompiled.
    if (remake(madeIn)) shader = startCompile(es3::VERTEX_SHADER, stage::VERTEX_STAGE);
    return shader;
}

// Must run before glLinkProgram, since bindings take effect only at the next link. With the same
// locations in every program, vertex data can be set up without regard to which is current. A name
// the program lacks does no harm.
void bindAttributes(GLuint program) {
    const es3::DriverEntryPoints& gl = driver();
    gl.bindAttribLocation(program, POSITION, "ffVertex");
    gl.bindAttribLocation(program, COLOR, "ffVertexColor");
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        gl.bindAttribLocation(program, TEXCOORD0 + static_cast<GLuint>(unit),
                              ("ffMultiTexCoord" + std::to_string(unit)).c_str());
    }
}

bool hasVertexShader(GLuint program) {
    const es3::DriverEntryPoints& gl = driver();
    GLuint shaders[8] = {};
    GLsizei count = 0;
    gl.getAttachedShaders(program, 8, &count, shaders);
    for (GLsizei i = 0; i < count; ++i) {
        GLint type = 0;
        gl.getShaderiv(shaders[i], es3::SHADER_TYPE, &type);
        if (static_cast<GLenum>(type) == es3::VERTEX_SHADER) return true;
    }
    return false;
}

GLuint linkPair(GLuint vertex, GLuint fragment) {
    const es3::DriverEntryPoints& gl = driver();
    const GLuint program = gl.createProgram();
    gl.attachShader(program, vertex);
    gl.attachShader(program, fragment);
    bindAttributes(program);
    gl.linkProgram(program);
    return program;
}

const Locations& locationsOf(GLuint program) {
    auto found = knownPrograms().find(program);
    // A reference into the map stays valid when other programs are added, as unordered_map does
    // not move its elements; erasing this program or clearing the map ends it.
    if (found != knownPrograms().end()) return found->second;
    const es3::DriverEntryPoints& gl = driver();
    Locations locations;
    locations.modelView = gl.getUniformLocation(program, "ffModelView");
    locations.projection = gl.getUniformLocation(program, "ffProjection");
    locations.sampling = gl.getUniformLocation(program, stage::SAMPLING);
    locations.borderColor = gl.getUniformLocation(program, stage::BORDER_COLOR);
    locations.fogColor = gl.getUniformLocation(program, stage::FOG_COLOR);
    locations.fogDensity = gl.getUniformLocation(program, stage::FOG_DENSITY);
    locations.fogEnd = gl.getUniformLocation(program, stage::FOG_END);
    locations.fogScale = gl.getUniformLocation(program, stage::FOG_SCALE);
    return knownPrograms()[program] = locations;
}

// The codes are those the stage's sampling functions test. samplingCode gives each wrap two bits,
// so they must stay within 0 to 3.
GLint wrapCode(GLenum wrap) {
    switch (wrap) {
    case es3::REPEAT:
        return 0;
    case es3::CLAMP_TO_EDGE:
        return 1;
    case legacy::CLAMP_TO_BORDER:
        return 2;
    default:
        return 3;  // GL_CLAMP
    }
}

// A texture a unit samples: enabled, bound and with an image.
const TextureRecord* sampledTexture(const Context& context, int unit) {
    if (!context.state.units[unit].enabled) return nullptr;
    const TextureRecord* texture = boundTexture(context, unit);
    // A texture with no image counts as none: its unit adds no code to the environment program and
    // leaves the colour as it was.
    return texture && texture->width > 0 && texture->height > 0 ? texture : nullptr;
}

// The program must already be current, because glUniform calls write to the current one.
void setUniforms(const Context& context, GLuint program) {
    const es3::DriverEntryPoints& gl = driver();
    const Locations& at = locationsOf(program);
    // The top of each stack is the matrix in force. The 0 means no transposing: the values are
    // sent in column order as stored.
    if (at.modelView >= 0) gl.uniformMatrix4fv(at.modelView, 1, 0, context.modelview.back().m.data());
    if (at.projection >= 0) gl.uniformMatrix4fv(at.projection, 1, 0, context.projection.back().m.data());
    GLint sampling[4 * TEXTURE_UNITS] = {};
    GLfloat border[4 * TEXTURE_UNITS] = {};
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        // Bound textures count here even on units that are not enabled, unlike in sampledTexture,
        // since a caller's program samples whatever it names. A unit without a texture keeps
        // zeros.
        const TextureRecord* texture = boundTexture(context, unit);
        if (!texture) continue;
        // Each unit fills four consecutive numbers, one ivec4 of ffSampling: unit 2 has elements 8
        // to 11.
        sampling[4 * unit] = texture->magFilter == GL_LINEAR ? 1 : 0;
        sampling[4 * unit + 1] = wrapCode(texture->wrapS);
        sampling[4 * unit + 2] = wrapCode(texture->wrapT);
        sampling[4 * unit + 3] = texture->baseFormat == GL_ALPHA ? 1 : 0;
        for (int i = 0; i < 4; ++i) border[4 * unit + i] = texture->borderColor[i];
    }
    if (at.sampling >= 0) gl.uniform4iv(at.sampling, TEXTURE_UNITS, sampling);
    if (at.borderColor >= 0) gl.uniform4fv(at.borderColor, TEXTURE_UNITS, border);
    // No fog state is offered: the initial one, which leaves colours as they are.
    if (at.fogColor >= 0) gl.uniform4f(at.fogColor, 0, 0, 0, 0);
    if (at.fogDensity >= 0) gl.uniform1f(at.fogDensity, 1);
    if (at.fogEnd >= 0) gl.uniform1f(at.fogEnd, 1);
    if (at.fogScale >= 0) gl.uniform1f(at.fogScale, 1);
}

// A unit's sampling as the stage numbers it (a unit without a texture as
// the uniforms leave it: nearest, repeat).
unsigned samplingOf(const TextureRecord* texture) {
    if (!texture) return stage::samplingCode(0, 0, 0, false);
    // A linear filter with both wraps clamped to edge, on a texture that is not alpha, gives 1 +
    // (1 << 1) + (1 << 3) = 11, and so the function ffSample11.
    return stage::samplingCode(texture->magFilter == GL_LINEAR ? 1 : 0, wrapCode(texture->wrapS),
                               wrapCode(texture->wrapT), texture->baseFormat == GL_ALPHA);
}

bool hasColour(GLenum format) { return format != GL_ALPHA; }
bool hasAlpha(GLenum format) { return format == GL_ALPHA || format == es3::LUMINANCE_ALPHA || format == es3::RGBA; }

// The texture environment of one unit, as the OpenGL 1.x tables give it.
std::string environment(int unit, GLenum mode, const TextureRecord& texture) {
    const GLenum format = texture.baseFormat;
    const std::string t = "t" + std::to_string(unit);
    std::string code = "    vec4 " + t + " = " + stage::specialisedSampleName(samplingOf(&texture)) + "(ffSampler" +
                       std::to_string(unit) + ", " + std::to_string(unit) + ", " + stage::texCoord(unit) + ");\n";
    std::string rgb = "c.rgb";
    std::string alpha = "c.a";
    switch (mode) {
    case legacy::REPLACE:
        if (hasColour(format)) rgb = t + ".rgb";
        if (hasAlpha(format)) alpha = t + ".a";
        break;
    case legacy::DECAL:
        // Decal never changes alpha, and formats other than these two leave the colour alone as
        // well.
        if (format == GL_RGB) rgb = t + ".rgb";
        if (format == es3::RGBA) rgb = "mix(c.rgb, " + t + ".rgb, " + t + ".a)";
        break;
    case legacy::ADD:
        // Only the colour is added, and capped at 1.0; alpha is multiplied as in modulate.
        if (hasColour(format)) rgb = "min(c.rgb + " + t + ".rgb, 1.0)";
        if (hasAlpha(format)) alpha = "c.a * " + t + ".a";
        break;
    default:  // GL_MODULATE
        if (hasColour(format)) rgb = "c.rgb * " + t + ".rgb";
        if (hasAlpha(format)) alpha = "c.a * " + t + ".a";
        break;
    }
    return code + "    c = vec4(" + rgb + ", " + alpha + ");\n";
}

// Must name everything buildEnvironmentProgram writes into the source, or two different states
// would share a program. Border colours stay out because they are uniforms. A modulated RGBA
// texture with sampling 11 gives "8448/6408/11;", and an idle unit "-;".
std::string environmentKey(const Context& context) {
    std::string key;
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        const TextureRecord* texture = sampledTexture(context, unit);
        if (!texture) {
            key += "-;";
            continue;
        }
        key += std::to_string(context.state.units[unit].envMode) + "/" + std::to_string(texture->baseFormat) + "/" +
               std::to_string(samplingOf(texture)) + ";";
    }
    return key;
}

GLuint buildEnvironmentProgram(const Context& context) {
    std::string body = stage::FRAGMENT_DECLARATIONS;
    // A set, because units with equal sampling share one function, and GLSL rejects a second
    // definition of the same one.
    std::set<unsigned> samplings;
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        body += "uniform sampler2D ffSampler" + std::to_string(unit) + ";\n";
        if (const TextureRecord* texture = sampledTexture(context, unit)) samplings.insert(samplingOf(texture));
    }
    for (unsigned sampling : samplings) body += stage::specialisedSampleFunction(sampling);
    body += "void main() {\n    vec4 c = ffColor;\n";
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        if (const TextureRecord* texture = sampledTexture(context, unit))
            body += environment(unit, context.state.units[unit].envMode, *texture);
    }
    body += "    ffFragColor = c;\n}\n";
    const GLuint program = linkPair(vertexStage(), compile(es3::FRAGMENT_SHADER, body));
    const es3::DriverEntryPoints& gl = driver();
    // Sampler uniforms are part of the program's state, so setting them once here is enough, but
    // the program has to be current for it. A sampler that no unit reads may have no location and
    // is skipped.
    gl.useProgram(program);
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        const GLint location = gl.getUniformLocation(program, ("ffSampler" + std::to_string(unit)).c_str());
        if (location >= 0) gl.uniform1i(location, unit);
    }
    return program;
}

GLuint environmentProgram(const Context& context) {
    static std::unordered_map<std::string, GLuint> built;
    static unsigned builtIn = 0;
    if (remake(builtIn)) built.clear();
    const std::string key = environmentKey(context);
    auto found = built.find(key);
    if (found != built.end()) return found->second;
    // Programs stay in the map for the life of the context, so going back to an earlier state
    // costs only a lookup.
    return built[key] = buildEnvironmentProgram(context);
}

struct PixelPrograms {
    GLuint bitmap = 0;
    GLuint image = 0;
    GLint bitmapColor = -1;
};

// Both are compiled and linked before either is asked about.
PixelPrograms buildPixelPrograms() {
    const es3::DriverEntryPoints& gl = driver();
    const GLuint vertex = startCompile(es3::VERTEX_SHADER, PIXEL_VERTEX_STAGE);
    PixelPrograms programs;
    programs.bitmap = linkPair(vertex, startCompile(es3::FRAGMENT_SHADER, BITMAP_FRAGMENTS));
    programs.image = linkPair(vertex, startCompile(es3::FRAGMENT_SHADER, IMAGE_FRAGMENTS));
    checkCompiled();
    for (const auto& [program, unit] :
         {std::pair{programs.bitmap, BITMAP_UNIT}, std::pair{programs.image, PIXELS_UNIT}}) {
        // The constants are GL_TEXTURE0-style enums, while a sampler uniform wants the plain
        // index: GL_TEXTURE0 + 2 becomes 2.
        gl.useProgram(program);
        gl.uniform1i(gl.getUniformLocation(program, "ffImage"), static_cast<GLint>(unit - es3::TEXTURE0));
    }
    programs.bitmapColor = gl.getUniformLocation(programs.bitmap, "ffRasterColor");
    return programs;
}

const PixelPrograms& pixelPrograms() {
    static PixelPrograms built;
    static unsigned madeIn = 0;
    if (remake(madeIn)) built = buildPixelPrograms();
    return built;
}

}  // namespace

void link(GLuint program) {
    const es3::DriverEntryPoints& gl = driver();
    // On a second link the stage attached by the first is found, so it is not attached again.
    if (!hasVertexShader(program)) gl.attachShader(program, vertexStage());
    bindAttributes(program);
    gl.linkProgram(program);
    checkCompiled();
    // Linking may move uniforms, so locations remembered from an earlier link are dropped and
    // looked up again at the next draw.
    forget(program);
}

void forget(GLuint program) { knownPrograms().erase(program); }

void useForPrimitive(Context& context) {
    // User program 0 means the caller has none in use. The uniforms are set at every call, because
    // matrices and textures may have changed since the last one.
    const GLuint program = context.userProgram ? context.userProgram : environmentProgram(context);
    driver().useProgram(program);
    setUniforms(context, program);
}

void useForPixels(PixelKind kind, const Vec4& color) {
    const PixelPrograms& pixels = pixelPrograms();
    driver().useProgram(kind == PixelKind::bitmap ? pixels.bitmap : pixels.image);
    // Only the bitmap program has a colour uniform; for an image the colour is ignored.
    if (kind == PixelKind::bitmap) driver().uniform4f(pixels.bitmapColor, color[0], color[1], color[2], color[3]);
}

unsigned unitSampling(int unit) {
    const Context* context = current();
    // With no context or a unit out of range the answer is 0, the code for nearest and repeat, as
    // for a unit without a texture.
    return samplingOf(context && unit >= 0 && unit < TEXTURE_UNITS ? boundTexture(*context, unit) : nullptr);
}

void prepare() {
    // Started before the pixel programs so that its compile can run beside theirs; the check that
    // ends their build then covers it too.
    vertexStage();
    pixelPrograms();
}

}  // namespace programs

void prepareDriver() { programs::prepare(); }

unsigned unitSampling(int unit) { return programs::unitSampling(unit); }

}  // namespace fixed_function
