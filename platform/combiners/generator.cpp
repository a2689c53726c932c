// Precision model of the emulated register combiners.
//
// Every value is a whole number of steps, held in a float whose magnitude
// stays far below 2^24, so the driver computes it exactly and a CPU model
// with integers predicts every 8-bit result:
//
// - Registers hold signed multiples of 1/255 in [-255, 255]. Incoming colours
//   and texels (gl_Color, gl_SecondaryColor, the fog colour, texture2DProj)
//   are taken as round(x * 255) with halves rounded up; the constant colours
//   likewise, on the CPU, and reach the program as uniforms in these units.
// - Input mappings give multiples of 1/510 in [-510, 510] (the half-bias
//   mappings need the half steps): identity 2e, invert 510 - 2 clamp(e, 0, 255),
//   expand 4 max(e, 0) - 510, half bias 2 max(e, 0) - 255, and their negations.
// - Products and dot products are exact multiples of 1/260100 (510 squared);
//   sums and the mux stay exact; the bias of -1/2 is -130050; the scale
//   multiplies exactly (a half gives at most half steps).
// - Each stage output is clamped to [-1, 1] and written back as
//   round(x / 1020) 255ths, halves rounded up (towards +infinity).
// - The final combiner maps to [0, 255] 255ths (identity max(e, 0), invert
//   255 - clamp(e, 0, 255)); E x F is round(E F / 255); spare0 + secondary is
//   max(spare0, 0) + max(secondary, 0), clamped to 255 when COLOR_SUM_CLAMP
//   is on; RGB is min(round((A B + (255 - A) C) / 255) + D, 255) and alpha is
//   G. (255 is odd, so these roundings never meet a half.)
// - The program writes k / 255 and the framebuffer stores k.
//
// Each rounding is floor((y + half + 1/4) * (1 / step)): the quarter keeps the
// product at least a quarter step away from a whole number, far more than the
// error of multiplying by a rounded reciprocal.
//
// What the extension leaves undefined is fixed here: the texture register of
// a unit without GL_TEXTURE_2D enabled is 0 (so is spare0's initial alpha
// when unit 0 is disabled), spare0's initial RGB and spare1 start at 0, and
// the secondary colour's alpha is 0.
#include "platform/combiners/generator.h"

#include <sstream>

namespace combiners {

namespace {

const char* const PREAMBLE =
    "#version 110\n"
    "uniform vec4 cc0;\n"
    "uniform vec4 cc1;\n"
    "vec4 level(vec4 x) { return floor(x * 255.0 + 0.5); }\n"
    "vec3 settle(vec3 x) { return floor((clamp(x, -260100.0, 260100.0) + 510.25) * (1.0 / 1020.0)); }\n"
    "float settle(float x) { return floor((clamp(x, -260100.0, 260100.0) + 510.25) * (1.0 / 1020.0)); }\n";

std::string registerName(int slot) {
    switch (slot) {
    case SLOT_ZERO: return "vec4(0.0)";
    case SLOT_CONSTANT0: return "cc0";
    case SLOT_CONSTANT1: return "cc1";
    case SLOT_FOG: return "fog";
    case SLOT_PRIMARY: return "pri";
    case SLOT_SECONDARY: return "sec";
    case SLOT_SPARE0: return "sp0";
    case SLOT_SPARE1: return "sp1";
    default: return "t" + std::to_string(slot - SLOT_TEXTURE0);
    }
}

std::string fogFactor(const DrawConditions& conditions) {
    if (!conditions.fogEnabled) return "255.0";
    std::string factor;
    switch (conditions.fogMode) {
    case GL_LINEAR: factor = "(gl_Fog.end - gl_FogFragCoord) * gl_Fog.scale"; break;
    case GL_EXP2: factor = "exp(-(gl_Fog.density * gl_FogFragCoord) * (gl_Fog.density * gl_FogFragCoord))"; break;
    default: factor = "exp(-gl_Fog.density * gl_FogFragCoord)"; break;
    }
    return "floor(clamp(" + factor + ", 0.0, 1.0) * 255.0 + 0.5)";
}

class Writer {
public:
    Writer(const CombinerState& state, const Liveness& liveness, const DrawConditions& conditions, int units)
        : state(state), liveness(liveness), conditions(conditions), units(units) {}

    std::string run() {
        out << PREAMBLE;
        for (int unit = 0; unit < units; ++unit) {
            if (liveness.sampledUnits() & (1u << unit)) out << "uniform sampler2D " << samplerUniform(unit) << ";\n";
        }
        out << "void main() {\n";
        declareRegisters();
        for (int stage = 0; stage < state.generalCombiners; ++stage) writeStage(stage);
        writeFinalCombiner();
        out << "}\n";
        return out.str();
    }

private:
    void declareRegisters() {
        for (int unit = 0; unit < units; ++unit) {
            out << "    vec4 t" << unit << " = " << textureInitial(unit) << ";\n";
        }
        const bool fogRead = liveness.liveIn[SLOT_FOG] != 0;
        out << "    vec4 fog = "
            << (fogRead ? "vec4(floor(gl_Fog.color.rgb * 255.0 + 0.5), " + fogFactor(conditions) + ")" : "vec4(0.0)")
            << ";\n";
        out << "    vec4 pri = " << (liveness.liveIn[SLOT_PRIMARY] ? "level(gl_Color)" : "vec4(0.0)") << ";\n";
        out << "    vec4 sec = "
            << (liveness.liveIn[SLOT_SECONDARY] ? "vec4(floor(gl_SecondaryColor.rgb * 255.0 + 0.5), 0.0)"
                                                : "vec4(0.0)")
            << ";\n";
        out << "    vec4 sp0 = " << ((liveness.liveIn[SLOT_SPARE0] & PART_ALPHA) ? "vec4(0.0, 0.0, 0.0, t0.a)" : "vec4(0.0)")
            << ";\n";
        out << "    vec4 sp1 = vec4(0.0);\n";
    }

    std::string textureInitial(int unit) const {
        const unsigned bit = 1u << unit;
        if (!(liveness.sampledUnits() & bit) || !(conditions.enabledUnits & bit)) return "vec4(0.0)";
        return "level(texture2DProj(" + samplerUniform(unit) + ", gl_TexCoord[" + std::to_string(unit) + "]))";
    }

    std::string source(const VariableInput& variable, bool rgbPortion) const {
        const int slot = registerSlot(variable.input, units);
        const std::string name = registerName(slot < 0 ? SLOT_ZERO : slot);
        if (rgbPortion) return variable.componentUsage == GL_ALPHA ? "vec3(" + name + ".a)" : name + ".rgb";
        return variable.componentUsage == GL_BLUE ? name + ".b" : name + ".a";
    }

    static std::string mapped(const std::string& e, GLenum mapping) {
        switch (mapping) {
        case UNSIGNED_INVERT: return "(510.0 - 2.0 * clamp(" + e + ", 0.0, 255.0))";
        case EXPAND_NORMAL: return "(4.0 * max(" + e + ", 0.0) - 510.0)";
        case EXPAND_NEGATE: return "(510.0 - 4.0 * max(" + e + ", 0.0))";
        case HALF_BIAS_NORMAL: return "(2.0 * max(" + e + ", 0.0) - 255.0)";
        case HALF_BIAS_NEGATE: return "(255.0 - 2.0 * max(" + e + ", 0.0))";
        case SIGNED_IDENTITY: return "(2.0 * " + e + ")";
        case SIGNED_NEGATE: return "(-2.0 * " + e + ")";
        default: return "(2.0 * max(" + e + ", 0.0))";
        }
    }

    static std::string scaledAndBiased(const std::string& x, const PortionState& portion) {
        std::string value = x;
        if (portion.bias == BIAS_BY_NEGATIVE_ONE_HALF) value = "(" + value + " - 130050.0)";
        switch (portion.scale) {
        case SCALE_BY_TWO: return value + " * 2.0";
        case SCALE_BY_FOUR: return value + " * 4.0";
        case SCALE_BY_ONE_HALF: return value + " * 0.5";
        default: return value;
        }
    }

    // Declares the portion's live outputs as <prefix>1 (AB), 2 (CD) and 3 (sum).
    void writePortion(const PortionState& portion, unsigned char outputs, bool rgbPortion) {
        if (!outputs) return;
        const std::string type = rgbPortion ? "vec3" : "float";
        const std::string prefix = rgbPortion ? "rgb" : "alpha";
        const bool needAB = (outputs & (OUTPUT_AB | OUTPUT_SUM)) != 0;
        const bool needCD = (outputs & (OUTPUT_CD | OUTPUT_SUM)) != 0;
        static const char* const names[4] = {"A", "B", "C", "D"};
        for (int v = 0; v < 4; ++v) {
            if ((v < 2 && !needAB) || (v >= 2 && !needCD)) continue;
            out << "        " << type << " " << prefix << names[v] << " = "
                << mapped(source(portion.variables[v], rgbPortion), portion.variables[v].mapping) << ";\n";
        }
        const std::string a = prefix + "A", b = prefix + "B", c = prefix + "C", d = prefix + "D";
        if (needAB) {
            out << "        " << type << " " << prefix << "AB = "
                << (portion.abDotProduct ? "vec3(dot(" + a + ", " + b + "))" : a + " * " + b) << ";\n";
        }
        if (needCD) {
            out << "        " << type << " " << prefix << "CD = "
                << (portion.cdDotProduct ? "vec3(dot(" + c + ", " + d + "))" : c + " * " + d) << ";\n";
        }
        if (outputs & OUTPUT_AB) declareOutput(type, prefix + "1", prefix + "AB", portion);
        if (outputs & OUTPUT_CD) declareOutput(type, prefix + "2", prefix + "CD", portion);
        if (outputs & OUTPUT_SUM) {
            const std::string sum = portion.muxSum ? "(sp0.a < 127.5 ? " + prefix + "AB : " + prefix + "CD)"
                                                   : "(" + prefix + "AB + " + prefix + "CD)";
            declareOutput(type, prefix + "3", sum, portion);
        }
    }

    void declareOutput(const std::string& type, const std::string& name, const std::string& value,
                       const PortionState& portion) {
        out << "        " << type << " " << name << " = settle(" << scaledAndBiased(value, portion) << ");\n";
    }

    void writeOutputs(const PortionState& portion, unsigned char outputs, bool rgbPortion) {
        const std::string prefix = rgbPortion ? "rgb" : "alpha";
        const std::string swizzle = rgbPortion ? ".rgb" : ".a";
        const GLenum targets[3] = {portion.abOutput, portion.cdOutput, portion.sumOutput};
        for (int k = 0; k < 3; ++k) {
            if (!(outputs & (1 << k))) continue;
            out << "        " << registerName(registerSlot(targets[k], units)) << swizzle << " = " << prefix << k + 1
                << ";\n";
        }
    }

    // Both portions read the incoming registers; the writes follow.
    void writeStage(int stage) {
        const StageState& s = state.stages[stage];
        const unsigned char rgbOutputs = liveness.liveOutputs[stage][0];
        const unsigned char alphaOutputs = liveness.liveOutputs[stage][1];
        if (!rgbOutputs && !alphaOutputs) return;
        out << "    {\n";
        writePortion(s.rgb, rgbOutputs, true);
        writePortion(s.alpha, alphaOutputs, false);
        writeOutputs(s.rgb, rgbOutputs, true);
        writeOutputs(s.alpha, alphaOutputs, false);
        out << "    }\n";
    }

    std::string finalSource(const VariableInput& variable, bool alphaVariable) const {
        if (variable.input == E_TIMES_F) return "ef";
        if (variable.input == SPARE0_PLUS_SECONDARY_COLOR) return "s0ps";
        const int slot = registerSlot(variable.input, units);
        const std::string name = registerName(slot < 0 ? SLOT_ZERO : slot);
        if (alphaVariable) return variable.componentUsage == GL_BLUE ? name + ".b" : name + ".a";
        return variable.componentUsage == GL_ALPHA ? "vec3(" + name + ".a)" : name + ".rgb";
    }

    static std::string finalMapped(const std::string& e, GLenum mapping) {
        if (mapping == UNSIGNED_INVERT) return "(255.0 - clamp(" + e + ", 0.0, 255.0))";
        return "max(" + e + ", 0.0)";
    }

    void declareFinal(const char* type, const char* name, FinalVariable variable) {
        const VariableInput& input = state.finalInputs[variable];
        out << "    " << type << " " << name << " = "
            << finalMapped(finalSource(input, variable == FINAL_G), input.mapping) << ";\n";
    }

    void writeFinalCombiner() {
        if (liveness.usesEFProduct) {
            declareFinal("vec3", "fE", FINAL_E);
            declareFinal("vec3", "fF", FINAL_F);
            out << "    vec3 ef = floor((fE * fF + 127.5) * (1.0 / 255.0));\n";
        }
        out << "    vec3 s0ps = " << (state.colorSumClamp ? "min(max(sp0.rgb, 0.0) + max(sec.rgb, 0.0), 255.0)"
                                                         : "max(sp0.rgb, 0.0) + max(sec.rgb, 0.0)")
            << ";\n";
        declareFinal("vec3", "fA", FINAL_A);
        declareFinal("vec3", "fB", FINAL_B);
        declareFinal("vec3", "fC", FINAL_C);
        declareFinal("vec3", "fD", FINAL_D);
        declareFinal("float", "fG", FINAL_G);
        out << "    vec3 rgb = min(floor((fA * fB + (255.0 - fA) * fC + 127.5) * (1.0 / 255.0)) + fD, 255.0);\n";
        out << "    gl_FragColor = vec4(rgb, fG) * (1.0 / 255.0);\n";
    }

    const CombinerState& state;
    const Liveness& liveness;
    const DrawConditions& conditions;
    const int units;
    std::ostringstream out;
};

}  // namespace

std::string samplerUniform(int unit) { return "s" + std::to_string(unit); }

std::string generateFragmentProgram(const CombinerState& state, const Liveness& liveness,
                                    const DrawConditions& conditions, int textureUnits) {
    return Writer(state, liveness, conditions, textureUnits).run();
}

}  // namespace combiners
