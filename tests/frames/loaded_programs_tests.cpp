// What start-up leaves in each context's combiners is the fire's program for
// that context, field by field, in every stage and final variable, the ones
// a program leaves alone included.
#include "tests/frames/fire_fixture.h"
#include "tests/support/combiner_state_differences.h"
#include "tests/support/fire_programs.h"

#include <gtest/gtest.h>

using namespace fire_testing;

namespace {

struct LoadedProgram {
    const char* context;
    combiner_model::State (*loaded)();
    combiner_model::State (*reference)();
};

void PrintTo(const LoadedProgram& program, std::ostream* out) { *out << program.context; }

class StartUpPrograms : public ::testing::TestWithParam<LoadedProgram> {
protected:
    void SetUp() override { ASSERT_TRUE(startProgram()) << logText(); }
};

TEST_P(StartUpPrograms, AreTheFiresProgramsFieldByField) {
    const LoadedProgram& program = GetParam();
    for (const std::string& difference : combiner_model::differences(program.reference(), program.loaded())) {
        ADD_FAILURE() << program.context << " context, " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, StartUpPrograms,
                         ::testing::Values(LoadedProgram{"pbuffer", pbufferProgram, fire_programs::diffusionProgram},
                                           LoadedProgram{"window", windowProgram, fire_programs::paletteProgram}),
                         [](const ::testing::TestParamInfo<LoadedProgram>& info) {
                             return std::string(info.param.context);
                         });

}  // namespace
