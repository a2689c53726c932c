// A CPU model of the register combiners with the exact arithmetic of the
// layer's emulation: given a combiner state and one fragment's register
// inputs as bytes, it gives the RGBA bytes the framebuffer receives.
//
// Its precision model: registers hold whole 255ths in [-255, 255]; incoming
// colours, texels and the constant colours are taken as round(x * 255),
// halves up. Input mappings give whole 510ths; products, dot products, sums
// and the mux are exact; after bias and scale a stage output is clamped to
// [-1, 1] and rounded to 255ths, halves up. The final combiner maps to
// [0, 255], rounds E x F and A B + (1 - A) C to 255ths, adds D and clamps at 1.
// Where the extension leaves a value undefined: a texture register of a unit
// without GL_TEXTURE_2D is 0, spare0's RGB and spare1 start at 0 (spare0's
// alpha at texture 0's), and the secondary colour's alpha is 0.
#pragma once

#include "gl/extension_api.h"
#include "platform/gl_platform.h"

#include <array>
#include <cstdint>

namespace combiner_model {

using Bytes = std::array<std::uint8_t, 4>;

constexpr int STAGES = 8;
constexpr int TEXTURE_UNITS = 8;

struct Input {
    GLenum input;
    GLenum mapping;
    GLenum componentUsage;
};

struct Portion {
    Input variables[4];  // A, B, C, D
    GLenum abOutput = GL_DISCARD_NV;
    GLenum cdOutput = GL_DISCARD_NV;
    GLenum sumOutput = GL_SPARE0_NV;
    GLenum scale = GL_NONE;
    GLenum bias = GL_NONE;
    bool abDotProduct = false;
    bool cdDotProduct = false;
    bool muxSum = false;
};

struct Stage {
    Portion rgb;
    Portion alpha;
};

// The combiner state, changed by the same calls (with valid arguments) as
// the extension's setters.
struct State {
    int generalCombiners = 1;
    bool colorSumClamp = true;
    GLfloat constantColor[2][4] = {};
    Stage stages[STAGES];
    Input finalInputs[7];  // A to G

    State();  // the extension's initial state

    void combinerParameterfv(GLenum pname, const GLfloat* params);
    void combinerParameteri(GLenum pname, GLint param);
    void combinerInput(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                       GLenum componentUsage);
    void combinerOutput(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput, GLenum sumOutput, GLenum scale,
                        GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct, GLboolean muxSum);
    void finalCombinerInput(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage);

    // The state of the current context, read back through the extension's
    // getters (found with lookUp, e.g. wglGetProcAddress) and glGet*.
    static State fromCurrentContext(PROC (*lookUp)(const char* name));
};

// One fragment's register inputs.
struct Fragment {
    Bytes primary{};                  // the interpolated primary colour
    Bytes secondary{};                // RGB used; the register's alpha is 0
    Bytes fog{};                      // RGB: the fog colour; alpha: the fog factor (255 while fog is off)
    Bytes textures[TEXTURE_UNITS]{};  // each unit's filtered texel as a register (see textureRegister)
    unsigned enabledUnits = 0;        // bit i: GL_TEXTURE_2D enabled on unit i
};

// The framebuffer bytes the combiners produce for the fragment.
Bytes shade(const State& state, const Fragment& fragment);

// A constant colour component as a whole number of 255ths.
int constantLevel(GLfloat component);

// The register value of a texel of the given base internal format, whose
// stored components (1 to 4 bytes, in the format's order) are at texel.
Bytes textureRegister(GLenum baseFormat, const std::uint8_t* texel);

}  // namespace combiner_model
