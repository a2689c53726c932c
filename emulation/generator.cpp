// Precision model of the emulated register combiners.
//
// Every value is an exact rational whose numerator is a whole number held in
// a float far below 2^24, so the driver computes it exactly and a CPU model
// with integers predicts every 8-bit result:
//
// - Registers hold signed whole 255ths in [-255, 255]. Incoming colours and
//   texels (gl_Color, gl_SecondaryColor, the fog colour, the lookups) are
//   taken as round(x * 255) with halves rounded up; the constant colours
//   likewise, on the CPU, and reach the program as uniforms in these units,
//   or as numbers where a part is all 0s and 255s (constant_folding.h).
// - The input mappings are exact: identity max(e, 0), invert
//   1 - clamp(e, 0, 1), expand 2 max(e, 0) - 1, half bias max(e, 0) - 1/2,
//   their negations, signed identity and negate (halves are kept as halves).
// - Products, dot products, sums, the mux, the bias of -1/2 and the scale are
//   exact. A stage output is then clamped to [-1, 1] and written as whole
//   255ths, rounded to nearest with halves up (towards +infinity).
// - The final combiner maps to [0, 1] (identity max(e, 0), invert
//   1 - clamp(e, 0, 1)); E x F is rounded to 255ths; spare0 + secondary is
//   max(spare0, 0) + max(secondary, 0), clamped to 1 under COLOR_SUM_CLAMP;
//   RGB is min(round(A B + (1 - A) C) + D, 1) and alpha is G, the rounding
//   to 255ths (255 is odd: these never meet a half).
// - The program writes k / 255 and the framebuffer stores k.
//
// A rounding of t / d (t a multiple of a half) is floor(t / d + 1/2 + 1/(4d)):
// the quarter step keeps the sum that far from any whole number, far more
// than the error of multiplying by a rounded reciprocal. The generator keeps
// every value as numerator / denominator with the numerator's range, so a
// product with a known 0 or 1, a sum of whole values or a clamp that cannot
// clamp costs nothing.
//
// What the extension leaves undefined is fixed here: the texture register of
// a unit without a texture target enabled is 0 (so is spare0's initial alpha
// when unit 0 is disabled), spare0's initial RGB and spare1 start at 0, and
// the secondary colour's alpha is 0.
#include "emulation/generator.h"

#include "emulation/exact_value.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <vector>

namespace emulation {

namespace {

const char* const COMMON_PREAMBLE = "uniform vec4 cc0;\n"
                                    "uniform vec4 cc1;\n"
                                    "vec4 level(vec4 x) { return floor(x * 255.0 + 0.5); }\n";

// The built-in inputs and output a shading language's program reads and writes.
struct Builtins {
    const char* color;
    const char* secondaryColor;
    const char* fogColor;
    const char* fogDensity;
    const char* fogEnd;
    const char* fogScale;
    const char* fogCoord;
    const char* fragColor;
};

const Builtins GLSL_110_BUILTINS = {"gl_Color",   "gl_SecondaryColor", "gl_Fog.color",    "gl_Fog.density",
                                    "gl_Fog.end", "gl_Fog.scale",      "gl_FogFragCoord", "gl_FragColor"};

Builtins builtinsOf(const ShadingLanguage& language) {
    if (!language.es()) return GLSL_110_BUILTINS;
    return {language.color,  language.secondaryColor, language.fogColor, language.fogDensity,
            language.fogEnd, language.fogScale,       language.fogCoord, language.fragColor};
}

constexpr int RGB_PART = 0;
constexpr int ALPHA_PART = 1;

const Interval LEVELS = {0, 255};
const Interval NOTHING = {0, 0};

std::string registerName(int slot) {
    switch (slot) {
    case SLOT_ZERO:
        return "vec4(0.0)";
    case SLOT_CONSTANT0:
        return "cc0";
    case SLOT_CONSTANT1:
        return "cc1";
    case SLOT_FOG:
        return "fog";
    case SLOT_PRIMARY:
        return "pri";
    case SLOT_SECONDARY:
        return "sec";
    case SLOT_SPARE0:
        return "sp0";
    case SLOT_SPARE1:
        return "sp1";
    default:
        return "t" + std::to_string(slot - SLOT_TEXTURE0);
    }
}

std::string fogFactor(const DrawConditions& conditions, const Builtins& names) {
    if (!conditions.fogEnabled) return "255.0";
    const std::string coord = names.fogCoord;
    const std::string density = names.fogDensity;
    std::string factor;
    switch (conditions.fogMode) {
    case GL_LINEAR:
        factor = "(" + std::string(names.fogEnd) + " - " + coord + ") * " + names.fogScale;
        break;
    case GL_EXP2:
        factor = "exp(-(" + density + " * " + coord + ") * (" + density + " * " + coord + "))";
        break;
    default:
        factor = "exp(-" + density + " * " + coord + ")";
        break;
    }
    return "floor(clamp(" + factor + ", 0.0, 1.0) * 255.0 + 0.5)";
}

// A value whose range is one number is that number.
Exact settled(const Exact& value) {
    if (!value.known() && value.range.lo == value.range.hi) return Exact::number(value.range.lo, value.denominator);
    return value;
}

// max(e, 0) of whole 255ths.
Exact positive(const Exact& e) {
    if (e.known()) return Exact::number(std::max(e.constant, 0.0));
    if (e.range.lo >= 0) return e;
    return settled(Exact::variable("max(" + e.code + ", 0.0)", {0, std::max(e.range.hi, 0.0)}));
}

Exact linear(const Exact& x, double factor, double offset, double denominator = 1) {
    if (x.known()) return Exact::number(factor * x.constant + offset, denominator);
    std::string code = x.code;
    if (factor != 1) code = literal(factor) + " * " + code;
    if (offset != 0) code = literal(offset) + " + " + code;
    return settled(Exact::variable("(" + code + ")", x.range * factor + Interval{offset, offset}, denominator));
}

// 1 - clamp(e, 0, 1) in 255ths.
Exact inverted(const Exact& e) {
    Exact p = positive(e);
    if (!p.known() && p.range.hi > 255) p = Exact::variable("min(" + p.code + ", 255.0)", {p.range.lo, 255});
    if (p.known()) p.constant = std::min(p.constant, 255.0);
    return linear(p, -1, 255);
}

Exact generalMapping(const Exact& e, GLenum mapping) {
    switch (mapping) {
    case UNSIGNED_INVERT:
        return inverted(e);
    case EXPAND_NORMAL:
        return linear(positive(e), 2, -255);
    case EXPAND_NEGATE:
        return linear(positive(e), -2, 255);
    case HALF_BIAS_NORMAL:
        return linear(positive(e), 2, -255, 2);
    case HALF_BIAS_NEGATE:
        return linear(positive(e), -2, 255, 2);
    case SIGNED_IDENTITY:
        return e;
    case SIGNED_NEGATE:
        return linear(e, -1, 0);
    default:
        return positive(e);
    }
}

Exact finalMapping(const Exact& e, GLenum mapping) { return mapping == UNSIGNED_INVERT ? inverted(e) : positive(e); }

double scaleFactor(GLenum scale) {
    switch (scale) {
    case SCALE_BY_TWO:
        return 2;
    case SCALE_BY_FOUR:
        return 4;
    case SCALE_BY_ONE_HALF:
        return 0.5;
    default:
        return 1;
    }
}

class Writer {
public:
    Writer(const CombinerState& state, const Liveness& liveness, const DrawConditions& conditions, int units,
           const ConstantFolding& folding, const ShadingLanguage& language)
        : state(state), liveness(liveness), conditions(conditions), units(units), folding(folding), language(language),
          names(builtinsOf(language)) {
        // A program's std::locale::global must not reach the GLSL text.
        out.imbue(std::locale::classic());
    }

    std::string run() {
        if (language.es()) {
            out << language.esHeader;
            writeSamplingFunctions();
        } else {
            out << "#version 110\n";
            if (samplesRectangle()) out << "#extension GL_ARB_texture_rectangle : require\n";
        }
        out << COMMON_PREAMBLE;
        if (state.perStageConstants)
            out << "uniform vec4 " << STAGE_CONSTANTS_UNIFORM << "[" << 2 * MAX_STAGES << "];\n";
        for (int unit = 0; unit < units; ++unit) {
            if (enabled(unit)) {
                out << "uniform " << samplerType(conditions.targets[unit], shadow(unit)) << " " << samplerUniform(unit)
                    << ";\n";
            }
        }
        out << "void main() {\n";
        declareRegisters();
        for (currentStage = 0; currentStage < state.generalCombiners; ++currentStage) writeStage(currentStage);
        currentStage = -1;
        writeFinalCombiner();
        out << "}\n";
        return out.str();
    }

    // GLSL ES's sampling function takes a sampler2D: a unit that samples
    // another target has no program there.
    bool canWrite() const {
        if (!language.es()) return true;
        for (int unit = 0; unit < units; ++unit) {
            if (enabled(unit) && conditions.targets[unit] != TARGET_2D) return false;
        }
        return true;
    }

private:
    // Each sampling the enabled units need, once, or the language's one
    // function of them all.
    void writeSamplingFunctions() {
        if (!language.specialisesSampling()) {
            if (language.sampleDefinition) out << language.sampleDefinition;
            return;
        }
        std::vector<unsigned> written;
        for (int unit = 0; unit < units; ++unit) {
            const unsigned sampling = conditions.sampling[unit];
            if (!enabled(unit) || std::find(written.begin(), written.end(), sampling) != written.end()) continue;
            out << language.samplingFunction(sampling);
            written.push_back(sampling);
        }
    }

    bool sampled(int unit) const { return (liveness.sampledUnits() & (1u << unit)) != 0; }
    bool enabled(int unit) const { return sampled(unit) && conditions.targets[unit] != TARGET_NONE; }

    bool samplesRectangle() const {
        for (int unit = 0; unit < units; ++unit) {
            if (enabled(unit) && conditions.targets[unit] == TARGET_RECTANGLE) return true;
        }
        return false;
    }

    bool shadow(int unit) const {
        return conditions.kinds[unit] == TEXEL_SHADOW || conditions.kinds[unit] == TEXEL_SHADOW_IN_ALPHA;
    }

    static const char* samplerType(TextureTarget target, bool shadow) {
        switch (target) {
        case TARGET_1D:
            return shadow ? "sampler1DShadow" : "sampler1D";
        case TARGET_RECTANGLE:
            return shadow ? "sampler2DRectShadow" : "sampler2DRect";
        case TARGET_3D:
            return "sampler3D";
        case TARGET_CUBE_MAP:
            return "samplerCube";
        default:
            return shadow ? "sampler2DShadow" : "sampler2D";
        }
    }

    // The fixed-function lookup: s, t and r over q, but a cube map's
    // direction (s, t, r), which q does not change. GLSL ES samples through
    // the language's function, which takes a 2D texture only (see canWrite()).
    std::string lookup(TextureTarget target, int unit) const {
        const std::string sampler = samplerUniform(unit);
        if (language.es()) {
            const std::string function = language.specialisesSampling()
                                             ? language.samplingFunctionName(conditions.sampling[unit])
                                             : std::string(language.sampleFunction);
            return function + "(" + sampler + ", " + std::to_string(unit) + ", " + language.texCoordPrefix +
                   std::to_string(unit) + ")";
        }
        const std::string coordinates = "gl_TexCoord[" + std::to_string(unit) + "]";
        const std::string function = shadow(unit) ? "shadow" : "texture";
        switch (target) {
        case TARGET_1D:
            return function + "1DProj(" + sampler + ", " + coordinates + ")";
        case TARGET_RECTANGLE:
            return function + "2DRectProj(" + sampler + ", " + coordinates + ")";
        case TARGET_3D:
            return "texture3DProj(" + sampler + ", " + coordinates + ")";
        case TARGET_CUBE_MAP:
            return "textureCube(" + sampler + ", " + coordinates + ".stp)";
        default:
            return function + "2DProj(" + sampler + ", " + coordinates + ")";
        }
    }

    // The unit's register from its levels, by the texture table.
    std::string texel(int unit) const {
        const std::string levels = "level(" + lookup(conditions.targets[unit], unit) + ")";
        switch (conditions.kinds[unit]) {
        case TEXEL_DEPTH:
            return "vec4(vec3(0.0), " + levels + ".r)";
        case TEXEL_DEPTH_IN_ALPHA:
            return "vec4(vec3(0.0), " + levels + ".a)";
        case TEXEL_SHADOW:
            return levels + ".rrrr";
        case TEXEL_SHADOW_IN_ALPHA:
            return levels + ".aaaa";
        default:
            return levels;
        }
    }

    void declare(int slot, const std::string& initial, const Interval& rgb, const Interval& alpha) {
        out << "    vec4 " << registerName(slot) << " = " << initial << ";\n";
        ranges[slot][RGB_PART] = rgb;
        ranges[slot][ALPHA_PART] = alpha;
    }

    void declareRegisters() {
        ranges[SLOT_ZERO][RGB_PART] = ranges[SLOT_ZERO][ALPHA_PART] = NOTHING;
        for (int slot : {SLOT_CONSTANT0, SLOT_CONSTANT1}) ranges[slot][RGB_PART] = ranges[slot][ALPHA_PART] = LEVELS;
        for (int unit = 0; unit < units; ++unit) {
            const bool on = enabled(unit);
            declare(SLOT_TEXTURE0 + unit, on ? texel(unit) : "vec4(0.0)", on ? LEVELS : NOTHING, on ? LEVELS : NOTHING);
        }
        if (liveness.liveIn[SLOT_FOG]) {
            declare(SLOT_FOG,
                    "vec4(floor(" + std::string(names.fogColor) + ".rgb * 255.0 + 0.5), " +
                        fogFactor(conditions, names) + ")",
                    LEVELS, conditions.fogEnabled ? LEVELS : Interval{255, 255});
        } else {
            declare(SLOT_FOG, "vec4(0.0)", NOTHING, NOTHING);
        }
        const bool primary = liveness.liveIn[SLOT_PRIMARY] != 0;
        declare(SLOT_PRIMARY, primary ? "level(" + std::string(names.color) + ")" : "vec4(0.0)",
                primary ? LEVELS : NOTHING, primary ? LEVELS : NOTHING);
        const bool secondary = liveness.liveIn[SLOT_SECONDARY] != 0;
        declare(SLOT_SECONDARY,
                secondary ? "vec4(floor(" + std::string(names.secondaryColor) + ".rgb * 255.0 + 0.5), 0.0)"
                          : "vec4(0.0)",
                secondary ? LEVELS : NOTHING, NOTHING);
        const bool spareAlpha = (liveness.liveIn[SLOT_SPARE0] & PART_ALPHA) && enabled(0);
        declare(SLOT_SPARE0, spareAlpha ? "vec4(0.0, 0.0, 0.0, t0.a)" : "vec4(0.0)", NOTHING,
                spareAlpha ? LEVELS : NOTHING);
        declare(SLOT_SPARE1, "vec4(0.0)", NOTHING, NOTHING);
    }

    // A folded constant colour part as a variable reads it.
    Exact foldedConstant(int constant, bool alpha, bool vector) const {
        const int* levels = folding.levels[constant];
        if (alpha) return Exact::number(levels[3]);
        if (!vector) return Exact::number(levels[2]);
        if (levels[0] == levels[1] && levels[1] == levels[2]) return Exact::number(levels[0]);
        return Exact::unitVector(levels);
    }

    // The part of a register a variable reads: its RGB or alpha as a vector, its blue or alpha as a scalar.
    static std::string partCode(const std::string& name, bool alpha, bool vector) {
        if (vector) return alpha ? "vec3(" + name + ".a)" : name + ".rgb";
        return alpha ? name + ".a" : name + ".b";
    }

    // A general stage's own constant colour, with per-stage constants enabled.
    static Exact stageConstant(int stage, int constant, bool alpha, bool vector) {
        const std::string name =
            std::string(STAGE_CONSTANTS_UNIFORM) + "[" + std::to_string(2 * stage + constant) + "]";
        return Exact::variable(partCode(name, alpha, vector), LEVELS);
    }

    // The register part a variable reads, as whole 255ths.
    Exact readRegister(GLenum input, GLenum usage, bool vector) const {
        const int slot = std::max(registerSlot(input, units), 0);
        const bool alpha = vector ? usage == GL_ALPHA : usage != GL_BLUE;
        if ((slot == SLOT_CONSTANT0 || slot == SLOT_CONSTANT1) && state.perStageConstants && currentStage >= 0) {
            return stageConstant(currentStage, slot - SLOT_CONSTANT0, alpha, vector);
        }
        if (slot == SLOT_CONSTANT0 || slot == SLOT_CONSTANT1) {
            const int constant = slot - SLOT_CONSTANT0;
            if (folding.folded[constant][alpha ? ALPHA_PART : RGB_PART]) return foldedConstant(constant, alpha, vector);
        }
        const Interval range = ranges[slot][alpha ? ALPHA_PART : RGB_PART];
        if (range.lo == range.hi) return Exact::number(range.lo);
        return Exact::variable(partCode(registerName(slot), alpha, vector), range);
    }

    struct Output {
        std::string code;
        Interval range;
    };

    // Rounds the sum of the terms (or the mux of two) after bias and scale.
    static Output settle(const std::vector<Exact>& terms, bool mux, const PortionState& portion,
                         const std::string& type) {
        const bool biased = portion.bias == BIAS_BY_NEGATIVE_ONE_HALF;
        double denominator = commonDenominator(terms);
        // The bias of one half must be whole over the denominator.
        if (biased && static_cast<long>(denominator) % 2) denominator *= 2;
        const Exact value = mux ? muxOver(terms[0], terms[1], denominator, type) : sumOver(terms, denominator, type);
        return biasScaleAndRound(value, biased, scaleFactor(portion.scale), type);
    }

    static Output biasScaleAndRound(const Exact& value, bool biased, double scale, const std::string& type) {
        const double bias = biased ? -127.5 * value.denominator : 0;
        if (value.known()) {
            const double level = roundLevels((value.constant + bias) * scale, value.denominator);
            return {typedLiteral(level, type), {level, level}};
        }
        std::string numerator = value.code;
        if (biased) numerator = "(" + numerator + " - " + literal(-bias) + ")";
        if (scale != 1) numerator = "(" + numerator + " * " + literal(scale) + ")";
        const Interval range = (value.range + Interval{bias, bias}) * scale;
        const Rounded rounded = roundedToLevels(numerator, range, value.denominator, scale != 0.5);
        if (rounded.range.lo == rounded.range.hi) return {typedLiteral(rounded.range.lo, type), rounded.range};
        return {rounded.code, rounded.range};
    }

    // The terms a mux selects from, when spare0's alpha is known here, is just one of them.
    Output sumOutput(const Exact& ab, const Exact& cd, const PortionState& portion, const std::string& type) {
        if (!portion.muxSum) return settle({ab, cd}, false, portion, type);
        const Interval spare = ranges[SLOT_SPARE0][ALPHA_PART];
        if (spare.hi < 127.5) return settle({ab}, false, portion, type);
        if (spare.lo > 127.5) return settle({cd}, false, portion, type);
        return settle({ab, cd}, true, portion, type);
    }

    struct Write {
        int slot;
        int part;
        std::string value;
        Interval range;
    };

    // Computes the portion's live outputs into temporaries and notes where they go.
    void writePortion(const PortionState& portion, unsigned char outputs, bool rgb, std::vector<Write>& writes) {
        if (!outputs) return;
        const std::string type = rgb ? "vec3" : "float";
        const std::string prefix = rgb ? "rgb" : "alpha";
        Exact variables[4];
        for (int v = 0; v < 4; ++v) {
            const VariableInput& input = portion.variables[v];
            variables[v] = generalMapping(readRegister(input.input, input.componentUsage, rgb), input.mapping);
            if (!variables[v].known()) {
                const std::string name = prefix + "ABCD"[v];
                out << "        " << type << " " << name << " = " << variables[v].code << ";\n";
                variables[v].code = name;
            }
        }
        const Exact ab = product(variables[0], variables[1], portion.abDotProduct);
        const Exact cd = product(variables[2], variables[3], portion.cdDotProduct);
        const GLenum targets[3] = {portion.abOutput, portion.cdOutput, portion.sumOutput};
        for (int k = 0; k < 3; ++k) {
            if (!(outputs & (1 << k))) continue;
            const Output result = k == 0   ? settle({ab}, false, portion, type)
                                  : k == 1 ? settle({cd}, false, portion, type)
                                           : sumOutput(ab, cd, portion, type);
            const std::string name = prefix + std::to_string(k + 1);
            out << "        " << type << " " << name << " = " << result.code << ";\n";
            writes.push_back({registerSlot(targets[k], units), rgb ? RGB_PART : ALPHA_PART, name, result.range});
        }
    }

    // Both portions read the incoming registers; the writes follow.
    void writeStage(int stage) {
        const StageState& s = state.stages[stage];
        const unsigned char rgbOutputs = liveness.liveOutputs[stage][0];
        const unsigned char alphaOutputs = liveness.liveOutputs[stage][1];
        if (!rgbOutputs && !alphaOutputs) return;
        out << "    {\n";
        std::vector<Write> writes;
        writePortion(s.rgb, rgbOutputs, true, writes);
        writePortion(s.alpha, alphaOutputs, false, writes);
        for (const Write& write : writes) {
            out << "        " << registerName(write.slot) << (write.part == RGB_PART ? ".rgb" : ".a") << " = "
                << write.value << ";\n";
            ranges[write.slot][write.part] = write.range;
        }
        out << "    }\n";
    }

    Exact finalVariable(FinalVariable variable) {
        const VariableInput& input = state.finalInputs[variable];
        Exact value;
        if (input.input == E_TIMES_F) {
            value = efProduct;
        } else if (input.input == SPARE0_PLUS_SECONDARY_COLOR) {
            value = colourSum;
        } else {
            value = readRegister(input.input, input.componentUsage, variable != FINAL_G);
        }
        return named(finalMapping(value, input.mapping), std::string("f") + "ABCDEFG"[variable],
                     variable == FINAL_G ? "float" : "vec3");
    }

    // Declares an unknown value under the name, so that it is computed once.
    Exact named(Exact value, const std::string& name, const std::string& type) {
        if (value.known()) return value;
        out << "    " << type << " " << name << " = " << value.code << ";\n";
        value.code = name;
        return value;
    }

    void prepareProductAndSum() {
        if (liveness.usesEFProduct) {
            const Exact e = finalVariable(FINAL_E);
            const Exact f = finalVariable(FINAL_F);
            const Exact ef = product(e, f, false);
            if (ef.known()) {
                efProduct = Exact::number(roundLevels(ef.constant, ef.denominator));
            } else {
                const Rounded rounded = roundedToLevels(ef.code, ef.range, ef.denominator, true);
                efProduct = named(settled(Exact::variable(rounded.code, rounded.range)), "ef", "vec3");
            }
        }
        const Exact spare = positive(readRegister(SPARE0, GL_RGB, true));
        const Exact secondary = positive(readRegister(SECONDARY_COLOR, GL_RGB, true));
        Exact sum;
        if (spare.known() && secondary.known()) {
            sum = Exact::number(spare.constant + secondary.constant);
        } else {
            const std::string spareSum = numeratorOver(spare, 1, "vec3") + " + " + numeratorOver(secondary, 1, "vec3");
            sum = Exact::variable("(" + spareSum + ")", spare.range + secondary.range);
        }
        if (state.colorSumClamp && sum.known()) sum.constant = std::min(sum.constant, 255.0);
        if (state.colorSumClamp && !sum.known() && sum.range.hi > 255) {
            sum = Exact::variable("min(" + sum.code + ", 255.0)", {sum.range.lo, 255});
        }
        colourSum = sum;
    }

    void writeFinalCombiner() {
        prepareProductAndSum();
        const Exact a = finalVariable(FINAL_A);
        const Exact b = finalVariable(FINAL_B);
        const Exact c = finalVariable(FINAL_C);
        const Exact d = finalVariable(FINAL_D);
        const Exact g = finalVariable(FINAL_G);
        const Exact oneMinusA = linear(a, -1, 255);
        const Exact ab = product(a, b, false);
        const Exact ac = product(oneMinusA, c, false);
        const Exact sum = sumOver({ab, ac}, commonDenominator({ab, ac}), "vec3");
        Exact blend;
        if (sum.known()) {
            blend = Exact::number(roundLevels(sum.constant, sum.denominator));
        } else {
            const Rounded rounded = roundedToLevels(sum.code, sum.range, sum.denominator, true);
            blend = settled(Exact::variable(rounded.code, rounded.range));
        }
        out << "    vec3 rgb = " << finalColour(blend, d) << ";\n";
        out << "    " << names.fragColor << " = vec4(rgb, " << numeratorOver(g, 1, "float") << ") * (1.0 / 255.0);\n";
    }

    static std::string finalColour(const Exact& blend, const Exact& d) {
        if (blend.known() && d.known()) return typedLiteral(std::min(blend.constant + d.constant, 255.0), "vec3");
        std::string sum;
        if (blend.known() && blend.constant == 0) {
            sum = numeratorOver(d, 1, "vec3");
        } else if (d.known() && d.constant == 0) {
            sum = numeratorOver(blend, 1, "vec3");
        } else {
            sum = numeratorOver(blend, 1, "vec3") + " + " + numeratorOver(d, 1, "vec3");
        }
        const Interval range = blend.range + d.range;
        return range.hi > 255 ? "min(" + sum + ", 255.0)" : sum;
    }

    const CombinerState& state;
    const Liveness& liveness;
    const DrawConditions& conditions;
    const int units;
    const ConstantFolding& folding;
    const ShadingLanguage& language;
    const Builtins names;
    std::ostringstream out;
    Interval ranges[REGISTER_SLOTS][2];
    int currentStage = -1;  // the general stage being written, -1 for the final combiner
    Exact efProduct;
    Exact colourSum;
};

}  // namespace

std::string samplerUniform(int unit) { return "s" + std::to_string(unit); }

std::string generateFragmentProgram(const CombinerState& state, const Liveness& liveness,
                                    const DrawConditions& conditions, int textureUnits, const ConstantFolding& folding,
                                    const ShadingLanguage& language) {
    Writer writer(state, liveness, conditions, textureUnits, folding, language);
    return writer.canWrite() ? writer.run() : std::string();
}

}  // namespace emulation
