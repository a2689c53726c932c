// The opt-in trace of the emulation's errors names the call, the error and
// the call's arguments on standard error; without it nothing is written.
#include "tests/combiners/combiner_fixture.h"

#include <cstdlib>
#include <string>

namespace {

class ErrorTrace : public CombinerTest {
protected:
    // The environment belongs to the whole process, so a setting left behind would also trace
    // whichever test runs next.
    void TearDown() override {
        unsetenv("CALORITH_GL_ERROR_TRACE");
        CombinerTest::TearDown();
    }

    // What the calls write on standard error.
    template <typename Calls>
    std::string traced(const char* setting, Calls calls) {
        // A null setting removes the variable, whereas "" leaves it present with an empty value.
        // The two are separate cases in WritesNothingUnlessAsked.
        if (setting) {
            setenv("CALORITH_GL_ERROR_TRACE", setting, 1);
        } else {
            unsetenv("CALORITH_GL_ERROR_TRACE");
        }
        ::testing::internal::CaptureStderr();
        // The variable changes between calls in one running process, so the tests hold only if the
        // emulation notices a setting made after start-up.
        calls();
        return ::testing::internal::GetCapturedStderr();
    }

    void badInput() {
        // The mapping 0x1234 is the one bad argument. The other values are accepted ones, so the
        // error can come from nothing else.
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_PRIMARY_COLOR_NV, 0x1234, GL_RGB);
    }
};

TEST_F(ErrorTrace, NamesTheCallTheErrorAndTheArguments) {
    const std::string written = traced("1", [&] { badInput(); });
    EXPECT_EQ(written, "glCombinerInputNV: GL_INVALID_ENUM (stage=0x8550, portion=0x1907, variable=0x8523, "
                       "input=0x852C, mapping=0x1234, componentUsage=0x1907)\n");
    // Writing the trace must not use up the error: glGetError still reports it afterwards.
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_INVALID_ENUM});
}

TEST_F(ErrorTrace, WritesNothingUnlessAsked) {
    for (const char* setting : {static_cast<const char*>(nullptr), "", "0"}) {
        EXPECT_EQ(traced(setting, [&] { badInput(); }), "") << (setting ? setting : "unset");
        EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_INVALID_ENUM});
    }
}

TEST_F(ErrorTrace, NamesEachKindOfArgument) {
    const std::string written = traced("1", [&] {
        api.combinerParameterf(GL_NUM_GENERAL_COMBINERS_NV, 9.5f);
        api.combinerOutput(GL_COMBINER0_NV, GL_ALPHA, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE,
                           GL_TRUE, GL_FALSE, GL_FALSE);
    });
    EXPECT_EQ(written, "glCombinerParameterfNV: GL_INVALID_VALUE (pname=0x854E, param=9.5)\n"
                       "glCombinerOutputNV: GL_INVALID_VALUE (stage=0x8550, portion=0x1906, abOutput=0x852E, "
                       "cdOutput=0x8530, sumOutput=0x8530, scale=0x0000, bias=0x0000, abDotProduct=GL_TRUE, "
                       "cdDotProduct=GL_FALSE, muxSum=GL_FALSE)\n");
    // Both calls raise GL_INVALID_VALUE. The error flag holds that code once, while the trace has
    // a line for each call.
    drainErrors();
}

// Compiled into a list, the call raises its error when the list runs, and
// the trace still names it.
TEST_F(ErrorTrace, NamesACompiledCallWhenItsListRuns) {
    const GLuint list = glGenLists(1);
    const std::string written = traced("1", [&] {
        glNewList(list, GL_COMPILE);
        badInput();
        glEndList();
    });
    // Compiling only records the call, so neither an error nor a trace line is due yet.
    EXPECT_EQ(written, "");
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with"; anything else gives npos.
    EXPECT_EQ(traced("1", [&] { glCallList(list); }).rfind("glCombinerInputNV: GL_INVALID_ENUM (", 0), 0u);
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_INVALID_ENUM});
    glDeleteLists(list, 1);
}

TEST_F(ErrorTrace, NamesTheEnableBetweenBeginAndEnd) {
    const std::string written = traced("1", [&] {
        glBegin(GL_TRIANGLES);
        glEnable(GL_REGISTER_COMBINERS_NV);
        glEnd();
    });
    // The bad call here is a core GL function, so glEnable has to pass through the emulation to be
    // traced.
    EXPECT_EQ(written, "glEnable: GL_INVALID_OPERATION (cap=0x8522)\n");
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_INVALID_OPERATION});
}

}  // namespace
