// What a GLSL ES 3.00 fragment program linked without a vertex shader gets
// from the module's vertex stage, as the compatibility profile's built-ins
// give a GLSL 1.10 one: the interpolated colours and texture coordinates, the
// fog coordinate, the output colour, and texture sampling with the texture
// object's OpenGL 1.x wrap and filter modes (border clamp included).
// Written once here; a platform hands it to the register-combiner emulation
// as its driver's shading language (emulation/driver.h).
#pragma once

#include <string>

namespace fixed_function {

namespace stage {

// The texture units the vertex stage feeds.
constexpr int TEXTURE_UNITS = 4;

// The first lines of every program: version and precision.
inline constexpr const char* VERSION_LINES = "#version 300 es\n"
                                             "precision highp float;\n"
                                             "precision highp int;\n";

// The fragment program's declarations, after VERSION_LINES: the inputs, the
// output, the fog and sampling uniforms (the sampling function follows
// below). Sampling reads texels with texelFetch and filters them there,
// because OpenGL ES has no border clamp and no GL_CLAMP: ffSampling[unit]
// holds the filter (0 nearest, 1 linear) and the wrap of s and t (0 repeat,
// 1 clamp to edge, 2 clamp to border, 3 GL_CLAMP: coordinates clamped to
// [0, 1], then sampled as with the border when linear and as at the edge
// when nearest, which never reaches the border), and ffSampling[unit].w is 1
// for an alpha texture, whose colour is 0 whatever its driver texture holds
// (textures.cpp). The modes select results rather than branch: SwiftShader
// builds a program's pipeline faster without the branches. A linear sample
// at a texel's centre is that texel exactly.
inline constexpr const char* FRAGMENT_DECLARATIONS = "in vec4 ffColor;\n"
                                                     "in vec4 ffSecondaryColor;\n"
                                                     "in float ffFogCoord;\n"
                                                     "in vec4 ffTexCoord0;\n"
                                                     "in vec4 ffTexCoord1;\n"
                                                     "in vec4 ffTexCoord2;\n"
                                                     "in vec4 ffTexCoord3;\n"
                                                     "out vec4 ffFragColor;\n"
                                                     "uniform vec4 ffFogColor;\n"
                                                     "uniform float ffFogDensity;\n"
                                                     "uniform float ffFogEnd;\n"
                                                     "uniform float ffFogScale;\n"
                                                     "uniform ivec4 ffSampling[4];\n"
                                                     "uniform vec4 ffBorderColor[4];\n";

// ffSample itself, after FRAGMENT_DECLARATIONS, for a program that samples
// by the modes in ffSampling rather than by specialisedSampleFunction's.
inline constexpr const char* SAMPLE_DEFINITION =
    "vec4 ffSample(sampler2D s, int unit, vec4 coord) {\n"
    "    ivec4 mode = ffSampling[unit];\n"
    "    bool linear = mode.x == 1;\n"
    "    ivec4 size = textureSize(s, 0).xyxy;\n"
    "    ivec4 wrap = mode.yzyz;\n"
    "    vec2 st = coord.xy / coord.w;\n"
    "    st = mix(st, clamp(st, 0.0, 1.0), equal(mode.yz, ivec2(3)));\n"
    "    vec2 u = st * vec2(size.xy) - (linear ? 0.5 : 0.0);\n"
    "    vec2 low = floor(u);\n"
    "    ivec2 i = ivec2(low);\n"
    "    ivec4 p = ivec4(i, i + 1);\n"
    "    ivec4 edge = clamp(p, ivec4(0), size - 1);\n"
    "    ivec4 q = edge + (((p % size) + size) % size - edge) * ivec4(equal(wrap, ivec4(0)));\n"
    "    ivec4 away = ivec4(notEqual(p, edge)) &\n"
    "                 (ivec4(equal(wrap, ivec4(2))) | (ivec4(equal(wrap, ivec4(3))) & ivec4(linear)));\n"
    "    vec4 b = ffBorderColor[unit];\n"
    "    vec4 t00 = mix(texelFetch(s, q.xy, 0), b, bvec4((away.x | away.y) != 0));\n"
    "    vec4 t10 = mix(texelFetch(s, q.zy, 0), b, bvec4((away.z | away.y) != 0));\n"
    "    vec4 t01 = mix(texelFetch(s, q.xw, 0), b, bvec4((away.x | away.w) != 0));\n"
    "    vec4 t11 = mix(texelFetch(s, q.zw, 0), b, bvec4((away.z | away.w) != 0));\n"
    "    vec2 f = u - low;\n"
    "    vec4 t = mix(t00, mix(mix(t00, t10, f.x), mix(t01, t11, f.x), f.y), bvec4(linear));\n"
    "    return mix(t, vec4(0.0, 0.0, 0.0, t.a), bvec4(mode.w == 1));\n"
    "}\n";

// The vertex stage, after VERSION_LINES: the current colour and the units'
// coordinates as they were given with each vertex, through the modelview and
// projection matrices; the attribute locations are the module's.
inline constexpr const char* VERTEX_STAGE = "in vec4 ffVertex;\n"
                                            "in vec4 ffVertexColor;\n"
                                            "in vec4 ffMultiTexCoord0;\n"
                                            "in vec4 ffMultiTexCoord1;\n"
                                            "in vec4 ffMultiTexCoord2;\n"
                                            "in vec4 ffMultiTexCoord3;\n"
                                            "uniform mat4 ffModelView;\n"
                                            "uniform mat4 ffProjection;\n"
                                            "out vec4 ffColor;\n"
                                            "out vec4 ffSecondaryColor;\n"
                                            "out float ffFogCoord;\n"
                                            "out vec4 ffTexCoord0;\n"
                                            "out vec4 ffTexCoord1;\n"
                                            "out vec4 ffTexCoord2;\n"
                                            "out vec4 ffTexCoord3;\n"
                                            "void main() {\n"
                                            "    vec4 eye = ffModelView * ffVertex;\n"
                                            "    gl_Position = ffProjection * eye;\n"
                                            "    ffColor = ffVertexColor;\n"
                                            "    ffSecondaryColor = vec4(0.0);\n"
                                            "    ffFogCoord = abs(eye.z);\n"
                                            "    ffTexCoord0 = ffMultiTexCoord0;\n"
                                            "    ffTexCoord1 = ffMultiTexCoord1;\n"
                                            "    ffTexCoord2 = ffMultiTexCoord2;\n"
                                            "    ffTexCoord3 = ffMultiTexCoord3;\n"
                                            "}\n";

constexpr const char* COLOR = "ffColor";
constexpr const char* SECONDARY_COLOR = "ffSecondaryColor";
constexpr const char* FOG_COORD = "ffFogCoord";
constexpr const char* FRAG_COLOR = "ffFragColor";
constexpr const char* FOG_COLOR = "ffFogColor";      // vec4
constexpr const char* FOG_DENSITY = "ffFogDensity";  // float
constexpr const char* FOG_END = "ffFogEnd";          // float
constexpr const char* FOG_SCALE = "ffFogScale";      // float: 1 / (end - start)
constexpr const char* SAMPLING = "ffSampling";
constexpr const char* BORDER_COLOR = "ffBorderColor";

// A unit's interpolated coordinates: the prefix and the unit's number.
constexpr const char* TEX_COORD_PREFIX = "ffTexCoord";
// ffSample(sampler, unit, coord) samples `sampler` (bound to `unit`) at the
// homogeneous `coord`, projected as textureProj does, with the unit's
// texture's wrap and filter.
constexpr const char* SAMPLE_FUNCTION = "ffSample";

inline std::string texCoord(int unit) { return TEX_COORD_PREFIX + std::to_string(unit); }

// One texture's sampling as a number: the filter (0 nearest, 1 linear), the
// wraps of s and t (as in ffSampling) and whether it is an alpha texture.
inline unsigned samplingCode(int filter, int wrapS, int wrapT, bool alpha) {
    return static_cast<unsigned>(filter) | static_cast<unsigned>(wrapS) << 1 | static_cast<unsigned>(wrapT) << 3 |
           (alpha ? 1u : 0u) << 5;
}

// ffSample with its modes written in, for programs built for one sampling of
// each unit: the same arithmetic with none of the others' (SwiftShader builds
// its pipeline faster still). It reads only the unit's border colour.
inline std::string specialisedSampleName(unsigned code) { return "ffSample" + std::to_string(code); }

inline std::string specialisedSampleFunction(unsigned code) {
    const bool linear = (code & 1u) != 0;
    const unsigned wrap[2] = {code >> 1 & 3u, code >> 3 & 3u};
    const bool alpha = (code >> 5 & 1u) != 0;
    const char* const axes[2] = {"xz", "yw"};
    std::string f = "vec4 " + specialisedSampleName(code) + "(sampler2D s, int unit, vec4 coord) {\n";
    f += "    ivec4 size = textureSize(s, 0).xyxy;\n";
    f += "    vec2 st = coord.xy / coord.w;\n";
    if (wrap[0] == 3) f += "    st.x = clamp(st.x, 0.0, 1.0);\n";
    if (wrap[1] == 3) f += "    st.y = clamp(st.y, 0.0, 1.0);\n";
    f += std::string("    vec2 u = st * vec2(size.xy)") + (linear ? " - 0.5" : "") + ";\n";
    f += "    vec2 low = floor(u);\n";
    f += "    ivec2 i = ivec2(low);\n";
    f += "    ivec4 p = ivec4(i, i + 1);\n";
    f += "    ivec4 q = clamp(p, ivec4(0), size - 1);\n";
    f += "    ivec4 away = ivec4(0);\n";
    for (int axis = 0; axis < 2; ++axis) {
        const std::string c = axes[axis];
        if (wrap[axis] == 0)
            f += "    q." + c + " = ((p." + c + " % size." + c + ") + size." + c + ") % size." + c + ";\n";
        if (wrap[axis] == 2 || (wrap[axis] == 3 && linear))
            f += "    away." + c + " = ivec2(notEqual(p." + c + ", q." + c + "));\n";
    }
    f += "    vec4 b = ffBorderColor[unit];\n";
    f += "    vec4 t = mix(texelFetch(s, q.xy, 0), b, bvec4((away.x | away.y) != 0));\n";
    if (linear) {
        f += "    vec4 t10 = mix(texelFetch(s, q.zy, 0), b, bvec4((away.z | away.y) != 0));\n";
        f += "    vec4 t01 = mix(texelFetch(s, q.xw, 0), b, bvec4((away.x | away.w) != 0));\n";
        f += "    vec4 t11 = mix(texelFetch(s, q.zw, 0), b, bvec4((away.z | away.w) != 0));\n";
        f += "    vec2 f = u - low;\n";
        f += "    t = mix(mix(t, t10, f.x), mix(t01, t11, f.x), f.y);\n";
    }
    f += alpha ? "    return vec4(0.0, 0.0, 0.0, t.a);\n" : "    return t;\n";
    return f + "}\n";
}

inline std::string sample(const std::string& sampler, int unit, const std::string& coord) {
    return std::string(SAMPLE_FUNCTION) + "(" + sampler + ", " + std::to_string(unit) + ", " + coord + ")";
}

}  // namespace stage

}  // namespace fixed_function
