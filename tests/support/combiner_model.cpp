/*
 * Computes in whole numbers the colour that the NV_register_combiners stages give one fragment. A
 * State holds the combiner setup, filled either by methods that mirror the GL calls or by reading
 * the current context. shade() loads the fragment into a register table, lets each active general
 * stage rewrite that table in turn, and passes what is left to the final combiner. Registers hold
 * signed 255ths; general stages multiply in finer units and round back once per output, so the
 * order of clamping and rounding decides the exact byte.
 */
#include "tests/support/combiner_model.h"

#include <algorithm>
#include <cmath>

namespace combiner_model {

namespace {

constexpr GLenum INTENSITY = 0x8049;

// Row numbers of the register table. The eight texture units take the last rows, so a unit's row
// is TEXTURE0 plus its number. Nothing loads ZERO at the start, so it reads as 0.
enum Slot { ZERO, CONSTANT0, CONSTANT1, FOG, PRIMARY, SECONDARY, SPARE0, SPARE1, TEXTURE0, SLOTS = TEXTURE0 + 8 };

using Registers = std::array<std::array<long, 4>, SLOTS>;

int slotOf(GLenum name) {
    switch (name) {
    case GL_ZERO:
        return ZERO;
    case GL_CONSTANT_COLOR0_NV:
        return CONSTANT0;
    case GL_CONSTANT_COLOR1_NV:
        return CONSTANT1;
    case GL_FOG:
        return FOG;
    case GL_PRIMARY_COLOR_NV:
        return PRIMARY;
    case GL_SECONDARY_COLOR_NV:
        return SECONDARY;
    case GL_SPARE0_NV:
        return SPARE0;
    case GL_SPARE1_NV:
        return SPARE1;
    default:
        // Any other name is taken for a texture register, which relies on the GL numbering the
        // units consecutively: GL_TEXTURE2_ARB gives TEXTURE0 + 2. The two computed inputs of the
        // final combiner have no row, so finalComponent must deal with them before it calls this.
        return TEXTURE0 + static_cast<int>(name - GL_TEXTURE0_ARB);
    }
}

long floorDiv(long numerator, long denominator) {
    // C++ division cuts towards zero, so a negative quotient with a remainder is one too high: -7
    // / 2 gives -3 and is lowered to -4. settle() needs this to round negative values by the same
    // rule as positive ones.
    long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return quotient;
}

// 255ths in, 510ths out.
long generalMapping(long e, GLenum mapping) {
    // The unsigned, expand and half-bias mappings treat a negative register as 0; only the two
    // signed mappings at the end let it through. Doubling the unit keeps the half bias whole: 2 *
    // 128 - 255 is 1, that is 1/510. For registers from -255 to 255 every result lies between -510
    // and 510, so a product of two fits 260100ths.
    const long positive = std::max(e, 0L);
    switch (mapping) {
    case GL_UNSIGNED_IDENTITY_NV:
        return 2 * positive;
    case GL_UNSIGNED_INVERT_NV:
        return 510 - 2 * std::min(positive, 255L);
    case GL_EXPAND_NORMAL_NV:
        return 4 * positive - 510;
    case GL_EXPAND_NEGATE_NV:
        return 510 - 4 * positive;
    case GL_HALF_BIAS_NORMAL_NV:
        return 2 * positive - 255;
    case GL_HALF_BIAS_NEGATE_NV:
        return 255 - 2 * positive;
    case GL_SIGNED_IDENTITY_NV:
        return 2 * e;
    default:
        return -2 * e;  // GL_SIGNED_NEGATE_NV
    }
}

// 255ths in and out.
long finalMapping(long e, GLenum mapping) {
    // The identity mapping has no upper limit, because an unclamped colour sum may reach 510 and
    // must arrive whole. Inversion clamps first, so a sum of 300 becomes 0 and not -45.
    if (mapping == GL_UNSIGNED_INVERT_NV) return 255 - std::clamp(e, 0L, 255L);
    return std::max(e, 0L);
}

// A stage output, in 260100ths, after bias and scale, clamped and rounded to 255ths.
long settle(long product, const Portion& portion) {
    // One half is 130050 of 260100. The bias is taken off before the scale, so scaling by two
    // multiplies the bias as well.
    long biased = portion.bias == GL_BIAS_BY_NEGATIVE_ONE_HALF_NV ? product - 130050 : product;
    long doubled;  // twice the scaled value, so that a half scale stays whole
    switch (portion.scale) {
    case GL_SCALE_BY_TWO_NV:
        doubled = 4 * biased;
        break;
    case GL_SCALE_BY_FOUR_NV:
        doubled = 8 * biased;
        break;
    case GL_SCALE_BY_ONE_HALF_NV:
        doubled = biased;
        break;
    default:
        doubled = 2 * biased;
        break;
    }
    // In these doubled units 1.0 is 520200, so this limits the result to -1..1. It has to come
    // after the scale, which can carry a value past the limit.
    doubled = std::clamp(doubled, -520200L, 520200L);
    // A 255th is 2040 of these units, and adding half of that before the floor rounds to the
    // nearest, with ties going up. For -1.0, -519180 / 2040 is about -254.5 and floors to -255;
    // cutting towards zero would give -254.
    return floorDiv(doubled + 1020, 2040);
}

struct PortionResult {
    long out[3][3] = {};  // AB, CD, sum; per component (alpha uses [0])
};

// Evaluates one portion against the registers without changing them; write() stores the result
// afterwards. The variables A to D are mapped first, then multiplied in pairs, and rounding is
// left to settle().
PortionResult runPortion(const Portion& portion, const Registers& in, bool rgb) {
    long mapped[4][3];
    for (int v = 0; v < 4; ++v) {
        const Input& input = portion.variables[v];
        const auto& reg = in[slotOf(input.input)];
        for (int c = 0; c < 3; ++c) {
            long e;
            if (rgb) {
                e = input.componentUsage == GL_ALPHA ? reg[3] : reg[c];
            } else {
                // An alpha portion works on a single number, either the blue or the alpha
                // component. All three columns of mapped receive it, but only the first is used.
                e = input.componentUsage == GL_BLUE ? reg[2] : reg[3];
            }
            mapped[v][c] = generalMapping(e, input.mapping);
        }
    }
    const int components = rgb ? 3 : 1;
    long ab[3], cd[3];
    for (int c = 0; c < components; ++c) {
        ab[c] = mapped[0][c] * mapped[1][c];
        cd[c] = mapped[2][c] * mapped[3][c];
    }
    // The right-hand sum is complete before any element is overwritten. It may reach three times
    // 260100 here, and is limited only in settle(), after bias and scale.
    if (rgb && portion.abDotProduct) ab[0] = ab[1] = ab[2] = ab[0] + ab[1] + ab[2];
    if (rgb && portion.cdDotProduct) cd[0] = cd[1] = cd[2] = cd[0] + cd[1] + cd[2];
    // The selector is the spare 0 alpha that enters the stage, not one the stage itself produces:
    // 127 or less, negatives included, takes AB, and 128 or more takes CD.
    const bool takeCD = in[SPARE0][3] >= 128;
    PortionResult result;
    for (int c = 0; c < components; ++c) {
        // The sum is built from the raw products, so bias, scale, clamp and rounding apply to it
        // once. With AB and CD both 1.0 and a scale of one half, it comes out as 255, as no clamp
        // cuts it before the scale.
        const long sum = portion.muxSum ? (takeCD ? cd[c] : ab[c]) : ab[c] + cd[c];
        result.out[0][c] = settle(ab[c], portion);
        result.out[1][c] = settle(cd[c], portion);
        result.out[2][c] = settle(sum, portion);
    }
    return result;
}

// Stores the three outputs in the order AB, CD, sum, so a later one wins if two name the same
// register. The colour portion leaves alpha alone and the alpha portion leaves colour alone, which
// lets both write to one register in the same stage.
void write(Registers& registers, const Portion& portion, const PortionResult& result, bool rgb) {
    const GLenum targets[3] = {portion.abOutput, portion.cdOutput, portion.sumOutput};
    for (int k = 0; k < 3; ++k) {
        if (targets[k] == GL_DISCARD_NV) continue;
        auto& reg = registers[slotOf(targets[k])];
        if (rgb) {
            for (int c = 0; c < 3; ++c) reg[c] = result.out[k][c];
        } else {
            reg[3] = result.out[k][0];
        }
    }
}

Registers initialRegisters(const State& state, const Fragment& fragment) {
    // Zeroing matters: a disabled texture unit and the colour of the spare registers keep these
    // zeros. Secondary colour has no alpha of its own and gets 0.
    Registers r{};
    for (int c = 0; c < 4; ++c) {
        r[CONSTANT0][c] = constantLevel(state.constantColor[0][c]);
        r[CONSTANT1][c] = constantLevel(state.constantColor[1][c]);
        r[FOG][c] = fragment.fog[c];
        r[PRIMARY][c] = fragment.primary[c];
        r[SECONDARY][c] = c < 3 ? fragment.secondary[c] : 0;
    }
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        if (!(fragment.enabledUnits & (1u << unit))) continue;
        for (int c = 0; c < 4; ++c) r[TEXTURE0 + unit][c] = fragment.textures[unit][c];
    }
    // Spare 0 starts with the alpha of texture unit 0, so this must follow the texture loop. With
    // unit 0 disabled it is 0.
    r[SPARE0][3] = r[TEXTURE0][3];
    return r;
}

struct FinalValues {
    long ef[3] = {};
    long sum[3] = {};
};

// Fetches one component of a final combiner variable. The two computed inputs come from pseudo, so
// their values must be in place before a variable that names them is read.
long finalComponent(const Input& input, const Registers& r, const FinalValues& pseudo, int c, bool alphaVariable) {
    long e;
    if (input.input == GL_E_TIMES_F_NV) {
        e = pseudo.ef[c];
    } else if (input.input == GL_SPARE0_PLUS_SECONDARY_COLOR_NV) {
        e = pseudo.sum[c];
    } else {
        const auto& reg = r[slotOf(input.input)];
        if (alphaVariable) {
            e = input.componentUsage == GL_BLUE ? reg[2] : reg[3];
        } else {
            e = input.componentUsage == GL_ALPHA ? reg[3] : reg[c];
        }
    }
    return finalMapping(e, input.mapping);
}

// E and F come first because their product, like the colour sum, may be an input of A to D. Adding
// 255 before dividing by 510 rounds to the nearest: 128 times 128 gives 33023 / 510, so 64.
Bytes finalCombiner(const State& state, const Registers& r) {
    FinalValues pseudo;
    for (int c = 0; c < 3; ++c) {
        const long e = finalComponent(state.finalInputs[4], r, pseudo, c, false);
        const long f = finalComponent(state.finalInputs[5], r, pseudo, c, false);
        pseudo.ef[c] = floorDiv(2 * e * f + 255, 510);
        // Negative parts count as 0 before the addition, so -50 and 100 give 100. Without the
        // clamp, 200 and 100 stay 300, which still matters in the blend: with A at 128 and C at 0
        // it yields 151, where a clamped sum yields 128.
        pseudo.sum[c] = std::max(r[SPARE0][c], 0L) + std::max(r[SECONDARY][c], 0L);
        if (state.colorSumClamp) pseudo.sum[c] = std::min(pseudo.sum[c], 255L);
    }
    Bytes out{};
    for (int c = 0; c < 3; ++c) {
        const long a = finalComponent(state.finalInputs[0], r, pseudo, c, false);
        const long b = finalComponent(state.finalInputs[1], r, pseudo, c, false);
        const long cc = finalComponent(state.finalInputs[2], r, pseudo, c, false);
        const long d = finalComponent(state.finalInputs[3], r, pseudo, c, false);
        // A blends between B and C in one division, so there is one rounding: A 64, B 200 and C
        // 100 give 31900 / 255, so 125. D is added afterwards, and only then is the total limited
        // to 255.
        const long blended = floorDiv(2 * (a * b + (255 - a) * cc) + 255, 510);
        out[c] = static_cast<std::uint8_t>(std::min(blended + d, 255L));
    }
    out[3] = static_cast<std::uint8_t>(finalComponent(state.finalInputs[6], r, pseudo, 0, true));
    return out;
}

// B is zero inverted, that is 1, and C and D are 0, so the product AB passes the primary colour
// through unchanged: 200 maps to 400, times 510 is 204000, and settle() returns 200.
Portion initialPortion(GLenum usage) {
    Portion portion;
    portion.variables[0] = {GL_PRIMARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, usage};
    portion.variables[1] = {GL_ZERO, GL_UNSIGNED_INVERT_NV, usage};
    portion.variables[2] = {GL_ZERO, GL_UNSIGNED_IDENTITY_NV, usage};
    portion.variables[3] = {GL_ZERO, GL_UNSIGNED_IDENTITY_NV, usage};
    return portion;
}

Portion& portionOf(State& state, GLenum stage, GLenum portion) {
    // Relies on consecutive stage names counted from GL_COMBINER0_NV. Any portion other than
    // GL_RGB means alpha.
    Stage& s = state.stages[stage - GL_COMBINER0_NV];
    return portion == GL_RGB ? s.rgb : s.alpha;
}

}  // namespace

State::State() {
    for (Stage& stage : stages) {
        stage.rgb = initialPortion(GL_RGB);
        stage.alpha = initialPortion(GL_ALPHA);
    }
    // Indices 0 to 6 stand for the variables A to G. These defaults blend the colour sum towards
    // the fog colour by D = 0 and A = fog alpha, and take the fragment's alpha from spare 0.
    finalInputs[0] = {GL_FOG, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA};
    finalInputs[1] = {GL_SPARE0_PLUS_SECONDARY_COLOR_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    finalInputs[2] = {GL_FOG, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    finalInputs[3] = {GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    finalInputs[4] = {GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    finalInputs[5] = {GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB};
    finalInputs[6] = {GL_SPARE0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA};
}

void State::combinerParameterfv(GLenum pname, const GLfloat* params) {
    if (pname == GL_CONSTANT_COLOR0_NV || pname == GL_CONSTANT_COLOR1_NV) {
        // Constants are clamped as they are stored; the conversion to 255ths waits until
        // initialRegisters. Other parameters are rounded to an integer and handed on.
        for (int c = 0; c < 4; ++c) constantColor[pname - GL_CONSTANT_COLOR0_NV][c] = std::clamp(params[c], 0.0f, 1.0f);
    } else {
        combinerParameteri(pname, static_cast<GLint>(std::lround(params[0])));
    }
}

void State::combinerParameteri(GLenum pname, GLint param) {
    // The count is stored as given and becomes the loop bound in shade(), so it must not exceed
    // the number of stages. Names other than these two are ignored.
    if (pname == GL_NUM_GENERAL_COMBINERS_NV) generalCombiners = param;
    if (pname == GL_COLOR_SUM_CLAMP_NV) colorSumClamp = param != 0;
}

void State::combinerInput(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                          GLenum componentUsage) {
    portionOf(*this, stage, portion).variables[variable - GL_VARIABLE_A_NV] = {input, mapping, componentUsage};
}

void State::combinerOutput(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput, GLenum sumOutput,
                           GLenum scale, GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct,
                           GLboolean muxSum) {
    Portion& p = portionOf(*this, stage, portion);
    p.abOutput = abOutput;
    p.cdOutput = cdOutput;
    p.sumOutput = sumOutput;
    p.scale = scale;
    p.bias = bias;
    p.abDotProduct = abDotProduct != GL_FALSE;
    p.cdDotProduct = cdDotProduct != GL_FALSE;
    p.muxSum = muxSum != GL_FALSE;
}

void State::finalCombinerInput(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage) {
    finalInputs[variable - GL_VARIABLE_A_NV] = {input, mapping, componentUsage};
}

// Needs a current context that offers the extension, since the looked-up functions are called
// directly. The step through void (*)() is the one function type GCC's cast warning accepts as
// matching any other.
State State::fromCurrentContext(PROC (*lookUp)(const char* name)) {
    const auto inputs = reinterpret_cast<PFNGLGETCOMBINERINPUTPARAMETERIVNVPROC>(
        reinterpret_cast<void (*)()>(lookUp("glGetCombinerInputParameterivNV")));
    const auto outputs = reinterpret_cast<PFNGLGETCOMBINEROUTPUTPARAMETERIVNVPROC>(
        reinterpret_cast<void (*)()>(lookUp("glGetCombinerOutputParameterivNV")));
    const auto finals = reinterpret_cast<PFNGLGETFINALCOMBINERINPUTPARAMETERIVNVPROC>(
        reinterpret_cast<void (*)()>(lookUp("glGetFinalCombinerInputParameterivNV")));
    State state;
    GLint value = 0;
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &value);
    state.generalCombiners = value;
    GLboolean clamp = GL_TRUE;
    glGetBooleanv(GL_COLOR_SUM_CLAMP_NV, &clamp);
    state.colorSumClamp = clamp != GL_FALSE;
    glGetFloatv(GL_CONSTANT_COLOR0_NV, state.constantColor[0]);
    glGetFloatv(GL_CONSTANT_COLOR1_NV, state.constantColor[1]);
    // Appends the address of the result to the given arguments, so one helper serves queries with
    // different argument lists. A query that fails with a GL error writes nothing and so yields 0.
    auto get = [](auto function, auto... args) {
        GLint result = 0;
        function(args..., &result);
        return static_cast<GLenum>(result);
    };
    // Reads every stage, active or not, so raising generalCombiners later on the copy finds the
    // context's settings there.
    for (int s = 0; s < STAGES; ++s) {
        const GLenum stage = GL_COMBINER0_NV + static_cast<GLenum>(s);
        for (GLenum portionName : {GL_RGB, GL_ALPHA}) {
            Portion& p = portionOf(state, stage, portionName);
            for (int v = 0; v < 4; ++v) {
                const GLenum variable = GL_VARIABLE_A_NV + static_cast<GLenum>(v);
                p.variables[v] = {get(inputs, stage, portionName, variable, GL_COMBINER_INPUT_NV),
                                  get(inputs, stage, portionName, variable, GL_COMBINER_MAPPING_NV),
                                  get(inputs, stage, portionName, variable, GL_COMBINER_COMPONENT_USAGE_NV)};
            }
            p.abOutput = get(outputs, stage, portionName, GL_COMBINER_AB_OUTPUT_NV);
            p.cdOutput = get(outputs, stage, portionName, GL_COMBINER_CD_OUTPUT_NV);
            p.sumOutput = get(outputs, stage, portionName, GL_COMBINER_SUM_OUTPUT_NV);
            p.scale = get(outputs, stage, portionName, GL_COMBINER_SCALE_NV);
            p.bias = get(outputs, stage, portionName, GL_COMBINER_BIAS_NV);
            p.abDotProduct = get(outputs, stage, portionName, GL_COMBINER_AB_DOT_PRODUCT_NV) != GL_FALSE;
            p.cdDotProduct = get(outputs, stage, portionName, GL_COMBINER_CD_DOT_PRODUCT_NV) != GL_FALSE;
            p.muxSum = get(outputs, stage, portionName, GL_COMBINER_MUX_SUM_NV) != GL_FALSE;
        }
    }
    for (int v = 0; v < 7; ++v) {
        const GLenum variable = GL_VARIABLE_A_NV + static_cast<GLenum>(v);
        state.finalInputs[v] = {get(finals, variable, GL_COMBINER_INPUT_NV),
                                get(finals, variable, GL_COMBINER_MAPPING_NV),
                                get(finals, variable, GL_COMBINER_COMPONENT_USAGE_NV)};
    }
    return state;
}

Bytes shade(const State& state, const Fragment& fragment) {
    // This table is the only thing passed between stages. With no general stages the final
    // combiner sees the starting values, with spare 0 holding just texture 0's alpha.
    Registers registers = initialRegisters(state, fragment);
    for (int s = 0; s < state.generalCombiners; ++s) {
        const Stage& stage = state.stages[s];
        // Both portions read the registers as the stage receives them.
        const PortionResult rgb = runPortion(stage.rgb, registers, true);
        const PortionResult alpha = runPortion(stage.alpha, registers, false);
        write(registers, stage.rgb, rgb, true);
        write(registers, stage.alpha, alpha, false);
    }
    return finalCombiner(state, registers);
}

int constantLevel(GLfloat component) {
    const double clamped = std::clamp(static_cast<double>(component), 0.0, 1.0);
    // Halves round up: 0.5 gives 127.5 and becomes 128.
    return static_cast<int>(std::floor(clamped * 255.0 + 0.5));
}

Bytes textureRegister(GLenum baseFormat, const std::uint8_t* texel) {
    // The base format decides how many bytes are read from texel, from one to four. Formats
    // without alpha get 255 and alpha-only textures get black: luminance 10 with alpha 200 becomes
    // 10, 10, 10, 200.
    switch (baseFormat) {
    case GL_ALPHA:
        return {0, 0, 0, texel[0]};
    case GL_LUMINANCE:
        return {texel[0], texel[0], texel[0], 255};
    case GL_LUMINANCE_ALPHA:
        return {texel[0], texel[0], texel[0], texel[1]};
    case INTENSITY:
        return {texel[0], texel[0], texel[0], texel[0]};
    case GL_RGB:
        return {texel[0], texel[1], texel[2], 255};
    default:
        return {texel[0], texel[1], texel[2], texel[3]};
    }
}

}  // namespace combiner_model
