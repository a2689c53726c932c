// The table of which OpenGL version and extensions define each function
// (platform/linux/wgl/gl_function_table.inc), from which the layer's
// wglGetProcAddress answers: sorted for its binary search, and what its
// generator makes of the registry's gl.xml today.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The version is written as major times ten plus minor, so 15 is OpenGL 1.5, and 0 marks a
// function that comes from extensions alone. Several extensions are separated by a space; a core
// function may have an empty list.
struct Row {
    const char* name;
    int version;
    const char* extensions;
};

// The included table is a list of GL_FUNCTION_ROW calls, which the macro turns into initialisers,
// so these are the same rows as in the .inc file.
const Row rows[] = {
#define GL_FUNCTION_ROW(name, version, extensions) {name, version, extensions},
#include "platform/linux/wgl/gl_function_table.inc"
#undef GL_FUNCTION_ROW
};

// A linear search does not depend on the order of the rows, so a sorting mistake shows up in the
// sorting test and not here as a missing name.
const Row* find(const char* name) {
    for (const Row& row : rows) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}

TEST(GLFunctionTable, IsSortedByNameWithoutRepeats) {
    // Strictly less rejects a repeated name as well as a wrong order. The order is strcmp's:
    // glBindBuffer comes before glBindBufferARB, being its prefix.
    for (std::size_t i = 1; i < std::size(rows); ++i) {
        EXPECT_LT(std::strcmp(rows[i - 1].name, rows[i].name), 0) << rows[i - 1].name << " before " << rows[i].name;
    }
}

struct Known {
    const char* name;
    int version;
    const char* extensions;
};

class KnownFunctions : public ::testing::TestWithParam<Known> {};

TEST_P(KnownFunctions, HaveTheirVersionAndExtensions) {
    const Known& known = GetParam();
    const Row* row = find(known.name);
    // Stops here on a missing name, since the next lines dereference the row.
    ASSERT_NE(row, nullptr) << known.name;
    EXPECT_EQ(row->version, known.version);
    // Compares the whole list, so the order of the extensions counts too.
    EXPECT_STREQ(row->extensions, known.extensions);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, KnownFunctions,
    ::testing::Values(Known{"glBegin", 10, ""}, Known{"glBindBuffer", 15, ""},
                      Known{"glBindBufferARB", 0, "GL_ARB_vertex_buffer_object"}, Known{"glGetStringi", 30, ""},
                      Known{"glCombinerInputNV", 0, "GL_NV_register_combiners"},
                      Known{"glCombinerStageParameterfvNV", 0, "GL_NV_register_combiners2"},
                      Known{"glProgramStringARB", 0, "GL_ARB_fragment_program GL_ARB_vertex_program"},
                      Known{"glTexImage3DEXT", 0, "GL_EXT_texture3D"}, Known{"glTexImage3D", 12, ""}),
    [](const ::testing::TestParamInfo<Known>& info) { return std::string(info.param.name); });

TEST(GLFunctionTable, IsWhatTheGeneratorMakesOfTheRegistry) {
    const std::string registry = CALORITH_SOURCE_DIR "/../shared/reference/gl.xml";
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    if (!std::ifstream(registry)) GTEST_SKIP() << "the registry's gl.xml is not beside the checkout: " << registry;
    testing_support::TemporaryDirectory folder;
    const std::string generated = folder.file("table.inc");
    const std::string command =
        "python3 '" CALORITH_SOURCE_DIR "/tools/gl-function-table/generate' '" + registry + "' '" + generated + "'";
    // A failed generator ends the test before its output is compared.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both tables in full.
    EXPECT_TRUE(testing_support::readFile(generated) ==
                testing_support::readFile(CALORITH_SOURCE_DIR "/platform/linux/wgl/gl_function_table.inc"))
        << "regenerate platform/linux/wgl/gl_function_table.inc with tools/gl-function-table/generate";
}

}  // namespace
