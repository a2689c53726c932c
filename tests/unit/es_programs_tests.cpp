// The combiner programs in the web's shading language, GLSL ES 3.00 over the
// fixed-function module's vertex stage, as the reference compiler
// (glslangValidator, Debian's glslang-tools) compiles and links them: what
// a WebGL 2 driver is given. (Its linker does not match one stage's outputs
// to the other's inputs; a real browser does, in the page tests.) Skipped
// without glslangValidator.
#include "emulation/generator.h"
#include "fixed_function/stage_interface.h"
#include "platform/web/es_stage.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

namespace stage = fixed_function::stage;
using namespace emulation;

// Every texture unit read, through every input mapping of stage 0.
CombinerState allUnitsState() {
    CombinerState state = CombinerState::initial();
    const GLenum mappings[4] = {EXPAND_NORMAL, HALF_BIAS_NEGATE, SIGNED_IDENTITY, UNSIGNED_INVERT};
    for (int v = 0; v < 4; ++v) {
        state.stages[0].rgb.variables[v] = {TEXTURE0 + static_cast<GLenum>(v), mappings[v], GL_RGB};
        state.stages[0].alpha.variables[v] = {TEXTURE0 + static_cast<GLenum>(v), mappings[v], GL_ALPHA};
    }
    state.stages[0].rgb.muxSum = true;
    state.stages[0].rgb.abDotProduct = true;
    state.finalInputs[FINAL_D] = {SPARE0, UNSIGNED_IDENTITY, GL_RGB};
    return state;
}

// Fog as given, and a 2D texture on each unit of `units` (bit i: unit i).
DrawConditions twoDimensional(unsigned units, bool fog = false, GLenum fogMode = GL_EXP) {
    DrawConditions conditions;
    for (int unit = 0; unit < MAX_TEXTURE_REGISTERS; ++unit) {
        if (units & (1u << unit)) conditions.targets[unit] = TARGET_2D;
    }
    conditions.fogEnabled = fog;
    conditions.fogMode = fogMode;
    return conditions;
}

CombinerState perStageConstantsState() {
    CombinerState state = CombinerState::initial();
    state.perStageConstants = true;
    state.stages[0].rgb.variables[0] = {CONSTANT_COLOR0, UNSIGNED_IDENTITY, GL_RGB};
    state.stages[0].rgb.variables[1] = {TEXTURE0, UNSIGNED_IDENTITY, GL_RGB};
    state.finalInputs[FINAL_D] = {SPARE0, UNSIGNED_IDENTITY, GL_RGB};
    return state;
}

struct Case {
    const char* name;
    CombinerState state;
    DrawConditions conditions;
};

bool haveValidator() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

// True when the vertex stage and the program compile and link; the
// validator's words otherwise.
std::string compileAndLink(const ScratchDirectory& directory, const std::string& fragment) {
    testing_support::writeText(directory.path / "stage.vert", std::string(stage::VERSION_LINES) + stage::VERTEX_STAGE);
    testing_support::writeText(directory.path / "program.frag", fragment);
    const std::string command = "glslangValidator -l stage.vert program.frag >validator.txt 2>&1";
    if (std::system(command.c_str()) == 0) return "";
    return testing_support::readFile(directory.path / "validator.txt") + "\n" + fragment;
}

TEST(EsPrograms, CompileAndLinkWithTheFixedFunctionStage) {
    if (!haveValidator()) GTEST_SKIP() << "no glslangValidator (Debian's glslang-tools)";
    const ScratchDirectory directory;
    const CombinerState initial = CombinerState::initial();
    const Case cases[] = {
        {"initial state, unit 0", initial, twoDimensional(1)},
        {"initial state, no texture", initial, twoDimensional(0)},
        {"initial state, fog exp", initial, twoDimensional(1, true, GL_EXP)},
        {"initial state, fog exp2", initial, twoDimensional(1, true, GL_EXP2)},
        {"initial state, fog linear", initial, twoDimensional(1, true, GL_LINEAR)},
        {"all four units", allUnitsState(), twoDimensional(0xF)},
        {"per-stage constants", perStageConstantsState(), twoDimensional(1)},
    };
    for (const Case& c : cases) {
        const Liveness liveness = analyse(c.state, stage::TEXTURE_UNITS);
        const ConstantFolding folding = foldableConstants(c.state, liveness);
        EXPECT_EQ(
            compileAndLink(directory, generateFragmentProgram(c.state, liveness, c.conditions, stage::TEXTURE_UNITS,
                                                              folding, esStage::shadingLanguage())),
            "")
            << c.name;
        EXPECT_EQ(
            compileAndLink(directory, generateFragmentProgram(c.state, liveness, c.conditions, stage::TEXTURE_UNITS, {},
                                                              esStage::shadingLanguage())),
            "")
            << c.name << " (constants as uniforms)";
    }
}

// A program built for each sampling the stage numbers (every filter, both
// wraps and alpha or not) on units 0 and 2, with the function of each.
TEST(EsPrograms, CompileAndLinkSampledByEachTexturesModes) {
    if (!haveValidator()) GTEST_SKIP() << "no glslangValidator (Debian's glslang-tools)";
    const ScratchDirectory directory;
    emulation::ShadingLanguage language = esStage::shadingLanguage();
    language.unitSampling = [](int) { return 0u; };
    const CombinerState state = allUnitsState();
    const Liveness liveness = analyse(state, stage::TEXTURE_UNITS);
    for (int filter = 0; filter < 2; ++filter) {
        for (int wrapS = 0; wrapS < 4; ++wrapS) {
            for (int wrapT = 0; wrapT < 4; ++wrapT) {
                for (const bool alpha : {false, true}) {
                    DrawConditions conditions = twoDimensional(0xF);
                    conditions.sampling[0] = stage::samplingCode(filter, wrapS, wrapT, alpha);
                    conditions.sampling[2] = stage::samplingCode(1 - filter, wrapT, wrapS, !alpha);
                    const std::string program =
                        generateFragmentProgram(state, liveness, conditions, stage::TEXTURE_UNITS, {}, language);
                    EXPECT_NE(program.find(stage::specialisedSampleName(conditions.sampling[0]) + "(s0, 0"),
                              std::string::npos);
                    EXPECT_EQ(compileAndLink(directory, program), "")
                        << "filter " << filter << ", wraps " << wrapS << " " << wrapT << ", alpha " << alpha;
                }
            }
        }
    }
}

// The stage samples 2D textures only: a unit on another target gets no
// program in GLSL ES (the draw is left as when a program fails), while GLSL
// 1.10 samples it.
TEST(EsPrograms, OtherTargetsThan2DAreRefused) {
    const TextureTarget targets[] = {TARGET_1D, TARGET_RECTANGLE, TARGET_3D, TARGET_CUBE_MAP};
    const CombinerState state = allUnitsState();
    const Liveness liveness = analyse(state, stage::TEXTURE_UNITS);
    for (const TextureTarget target : targets) {
        DrawConditions conditions = twoDimensional(0xF);
        conditions.targets[2] = target;
        EXPECT_EQ(
            generateFragmentProgram(state, liveness, conditions, stage::TEXTURE_UNITS, {}, esStage::shadingLanguage()),
            "")
            << "target " << int{target};
        EXPECT_NE(generateFragmentProgram(state, liveness, conditions, stage::TEXTURE_UNITS), "")
            << "target " << int{target};
    }
}

TEST(EsPrograms, TheDefaultLanguageIsStillGlsl110) {
    const CombinerState initial = CombinerState::initial();
    const std::string program = generateFragmentProgram(initial, analyse(initial, 4), twoDimensional(1), 4);
    EXPECT_EQ(program.rfind("#version 110\n", 0), 0u);
    EXPECT_NE(program.find("gl_FragColor"), std::string::npos);
    EXPECT_EQ(program.find("ffSample"), std::string::npos);
}

}  // namespace
