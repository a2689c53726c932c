// The one contract for the functions a platform takes over: every function of
// the table reaches the platform's forwarding once, with the caller's
// arguments and the driver's answer, and a platform's steps run at their
// places. No context is current here, so the emulation's hooks keep still.
#include "emulation/interposed.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <string>
#include <vector>

namespace {

// One list for driver calls and steps alike, so their order can be compared. It outlives each
// test; a test that reads it clears it first.
std::vector<std::string> calls;

void note(const std::string& call) { calls.push_back(call); }

// The table's args come with their parentheses, so "ignore args;" becomes a call that uses every
// parameter of the generated function.
template <typename... Arguments>
void ignore(Arguments...) {}

// A driver's answer of each return type, known to the test.
template <typename T>
T driverAnswer() {
    // Zero or null for the types without a specialization below. For void this is "return
    // void();", which is valid, so the generated functions need no separate form for it.
    return T();
}
template <>
GLenum driverAnswer<GLenum>() {
    // Not zero, so it can be told from GL_NO_ERROR, and not 0x0501, which the pendingError step
    // below gives.
    return 0x0505;
}
template <>
GLboolean driverAnswer<GLboolean>() {
    return GL_TRUE;
}
const GLubyte driverNames[] = "GL_ARB_multitexture GL_EXT_blend_minmax";
template <>
const GLubyte* driverAnswer<const GLubyte*>() {
    // Callers compare this pointer by address, so an equal copy of the text would not pass as the
    // driver's answer.
    return driverNames;
}

// Forwards to a driver that notes each call; takes no step.
struct Recording : emulation::interposition::PlatformSteps {
// Turns each entry of the table into a static function that notes its own name and gives the known
// answer. The first test expands the same table again, so a new entry gets both its driver
// function and its check without an edit here.
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params {                                                                                           \
        ignore args;                                                                                                   \
        note(#name);                                                                                                   \
        return driverAnswer<ret>();                                                                                    \
    }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
};

// The same driver, with every step taken and noted.
struct Stepping : Recording {
    // The value the steps return where they may take a call over: true means the step has done the
    // work, false leaves it to the driver. It is static and keeps its value between tests, so each
    // test that depends on it sets it first.
    static bool answers;
    static bool answerInteger(GLenum pname, GLint* params) {
        note("answerInteger");
        // The answer is derived from the question, so a test can tell that the right pname
        // arrived: 0x84E2 gives 0x84E3. When the step declines, params stays as it was.
        if (answers) *params = static_cast<GLint>(pname) + 1;
        return answers;
    }
    static GLenum pendingError() {
        note("pendingError");
        return answers ? 0x0501 : GL_NO_ERROR;
    }
    static const GLubyte* shownExtensions(const GLubyte* names) {
        // Notes the text it was handed, which shows that the driver's own string passes through
        // this step. The string returned is static because the caller gets a bare pointer to it.
        note(std::string("shownExtensions ") + reinterpret_cast<const char*>(names));
        static const GLubyte shown[] = "GL_EXT_blend_minmax";
        return shown;
    }
    static void primitiveBegun() { note("primitiveBegun"); }
    static void primitiveEnded() { note("primitiveEnded"); }
    static void listsChanged(GLuint first, GLsizei range) {
        note("listsChanged " + std::to_string(first) + " " + std::to_string(range));
    }
    static bool callLists(GLsizei, GLenum, const GLvoid*) {
        note("callLists step");
        return answers;
    }
    static bool copyTexSubImage2D(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) {
        note("copy step");
        return answers;
    }
};
bool Stepping::answers = false;

using Plain = emulation::interposition::Interposed<Recording>;
using Stepped = emulation::interposition::Interposed<Stepping>;

// Calls the function with a zero (or null) for each argument and tells
// whether it gave back the driver's answer.
template <typename Result, typename... Parameters>
bool givesTheDriversAnswer(Result (*function)(Parameters...)) {
    // A void result cannot be compared, and if constexpr keeps the comparison from being compiled
    // for it. For such functions the noted call is the whole check.
    if constexpr (std::is_void_v<Result>) {
        // The parameter types are deduced from the function pointer, and each one gives a zero or
        // null value. The recording driver never reads through its pointers, so null is enough.
        function(Parameters()...);
        return true;
    } else {
        return function(Parameters()...) == driverAnswer<Result>();
    }
}

TEST(InterposedFunctions, EveryOneReachesTheDriverOnceWithItsAnswer) {
    int functions = 0;
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    {                                                                                                                  \
        SCOPED_TRACE(#name);                                                                                           \
        calls.clear();                                                                                                 \
        EXPECT_TRUE(givesTheDriversAnswer(Plain::name));                                                               \
        EXPECT_EQ(calls, std::vector<std::string>{#name});                                                             \
        ++functions;                                                                                                   \
    }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION
    // A floor, not an exact count: the table may grow, but an empty or shortened one would
    // otherwise pass with little or nothing checked.
    EXPECT_GE(functions, 21);
}

// Keeps the arguments of its copy.
struct Copying : Recording {
    static std::vector<GLint> seen;
    static void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                    GLsizei width, GLsizei height) {
        seen = {static_cast<GLint>(target), level, xoffset, yoffset, x, y, width, height};
    }
};
std::vector<GLint> Copying::seen;

TEST(InterposedFunctions, PassTheArgumentsOnUnchanged) {
    // The values after the target all differ, so two swapped arguments would show up in seen.
    emulation::interposition::Interposed<Copying>::glCopyTexSubImage2D(0x0DE1, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(Copying::seen, (std::vector<GLint>{0x0DE1, 1, 2, 3, 4, 5, 6, 7}));
}

struct StepCase {
    const char* name;
    bool stepAnswers;
    // A plain function pointer, which only lambdas without captures convert to. That is why the
    // calls below store their results in variables of the namespace.
    void (*call)();
    std::vector<std::string> expected;
};

class PlatformSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PlatformSteps, RunAtTheirPlaces) {
    calls.clear();
    // Has to be set before the call, because the steps read it while the call runs.
    Stepping::answers = GetParam().stepAnswers;
    GetParam().call();
    EXPECT_EQ(calls, GetParam().expected);
}

const GLubyte* shown = nullptr;
GLint integer = 0;
GLenum error = GL_NO_ERROR;

// The expected lists fix the order as well as the calls. primitiveBegun comes before glBegin and
// primitiveEnded after glEnd, so both run outside the pair, where OpenGL still accepts general
// calls. The list steps come after the driver has changed the lists. Where a step takes the call
// over, no driver name follows.
INSTANTIATE_TEST_SUITE_P(
    Places, PlatformSteps,
    ::testing::Values(
        StepCase{"BeginOnTheDriversSide", false, [] { Stepped::glBegin(0x0004); }, {"primitiveBegun", "glBegin"}},
        StepCase{"EndOnTheDriversSide", false, [] { Stepped::glEnd(); }, {"glEnd", "primitiveEnded"}},
        StepCase{"NewListChangesOne", false, [] { Stepped::glNewList(7, 0x1300); }, {"glNewList", "listsChanged 7 1"}},
        StepCase{"DeleteListsChangesTheRange",
                 false,
                 [] { Stepped::glDeleteLists(7, 3); },
                 {"glDeleteLists", "listsChanged 7 3"}},
        StepCase{"CallListsByTheStep", true, [] { Stepped::glCallLists(1, 0x1401, "a"); }, {"callLists step"}},
        StepCase{"CallListsLeftToTheDriver",
                 false,
                 [] { Stepped::glCallLists(1, 0x1401, "a"); },
                 {"callLists step", "glCallLists"}},
        StepCase{
            "CopyByTheStep", true, [] { Stepped::glCopyTexSubImage2D(0x0DE1, 0, 0, 0, 0, 0, 1, 1); }, {"copy step"}},
        StepCase{"CopyLeftToTheDriver",
                 false,
                 [] { Stepped::glCopyTexSubImage2D(0x0DE1, 0, 0, 0, 0, 0, 1, 1); },
                 {"copy step", "glCopyTexSubImage2D"}},
        StepCase{"IntegerAnsweredFirst", true, [] { Stepped::glGetIntegerv(0x84E2, &integer); }, {"answerInteger"}},
        StepCase{"IntegerLeftToTheDriver",
                 false,
                 [] { Stepped::glGetIntegerv(0x84E2, &integer); },
                 {"answerInteger", "glGetIntegerv"}},
        StepCase{"ErrorOfThePlatformFirst", true, [] { error = Stepped::glGetError(); }, {"pendingError"}},
        StepCase{"ErrorOfTheDriver", false, [] { error = Stepped::glGetError(); }, {"pendingError", "glGetError"}},
        StepCase{"ExtensionsShownLast",
                 false,
                 [] { shown = Stepped::glGetString(GL_EXTENSIONS); },
                 {"glGetString", "shownExtensions GL_ARB_multitexture GL_EXT_blend_minmax"}},
        StepCase{"OtherStringsAsTheDriverGives", false, [] { shown = Stepped::glGetString(0x1F00); }, {"glGetString"}},
        StepCase{"PushAttribTakesNoStep", false, [] { Stepped::glPushAttrib(0x00040000); }, {"glPushAttrib"}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The table above checks only which calls were made; this checks the values that come back. With
// answers true the error is the step's 0x0501, with false the driver's 0x0505, and the extension
// string is the step's shorter one.
TEST(InterposedFunctions, AnswersOfTheStepsReachTheCaller) {
    Stepping::answers = true;
    GLint value = 0;
    Stepped::glGetIntegerv(0x84E2, &value);
    EXPECT_EQ(value, 0x84E3);
    EXPECT_EQ(Stepped::glGetError(), 0x0501u);
    EXPECT_STREQ(reinterpret_cast<const char*>(Stepped::glGetString(GL_EXTENSIONS)), "GL_EXT_blend_minmax");
    Stepping::answers = false;
    EXPECT_EQ(Stepped::glGetError(), 0x0505u);
}

}  // namespace
