// NV_register_combiners2: each general stage's own two constant colours
// while GL_PER_STAGE_CONSTANTS_NV is enabled, the global ones in the final
// combiner; its initial state, clamping, errors, the attribute groups and
// display lists. The pixels are worked out by hand from the extensions'
// arithmetic (see ThreeStages).
#include "tests/combiners/combiner_fixture.h"

#include "emulation/emulation.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace {

using combiner_model::Bytes;

// A macro takes no notice of the namespace around it, so the tests after the closing brace use it
// too.
#define GL_PER_STAGE_CONSTANTS_NV 0x8535

using StageParameterfv = void(APIENTRY*)(GLenum stage, GLenum pname, const GLfloat* params);
using GetStageParameterfv = void(APIENTRY*)(GLenum stage, GLenum pname, GLfloat* params);

template <typename Function>
Function combiners2(const char* name) {
    // Going by way of void (*)() keeps GCC's -Wcast-function-type quiet. Nothing checks that the
    // entry point really has the signature asked for, so Function must match it; a null address
    // stays null and is caught in SetUp.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(emulation::procAddress(name)));
}

// Puts a space on both sides of the list and of the name, so only whole names match: a list
// holding just GL_NV_register_combiners2 doesn't count as listing GL_NV_register_combiners. A null
// extension string is treated as an empty list.
bool extensionListed(const char* name) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string list = std::string(" ") + (extensions ? extensions : "") + " ";
    return list.find(std::string(" ") + name + " ") != std::string::npos;
}

// Sets up a three-stage program and a set of colours for which each constant leaves its own mark
// on the drawn pixel, so that a wrong pixel tells which constant was read in the wrong place.
class PerStageConstants : public CombinerTest {
protected:
    void SetUp() override {
        CombinerTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before the entry points are fetched.
        if (HasFatalFailure()) return;
        setStage = combiners2<StageParameterfv>("glCombinerStageParameterfvNV");
        getStage = combiners2<GetStageParameterfv>("glGetCombinerStageParameterfvNV");
        ASSERT_NE(setStage, nullptr);
        ASSERT_NE(getStage, nullptr);
    }

    // Takes byte levels, so that the expected pixels can be added up in whole numbers. The stage
    // isn't checked, and the list test uses that to record a call with a stage that doesn't exist.
    void setLevels(GLenum stage, GLenum pname, int r, int g, int b, int a) {
        const GLfloat colour[] = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        setStage(stage, pname, colour);
    }

    void setGlobalLevels(GLenum pname, int r, int g, int b, int a) {
        const GLfloat colour[] = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        api.combinerParameterfv(pname, colour);
    }

    void expectEveryStageColourZero() {
        // Counts through the stages by relying on GL_COMBINER0_NV to GL_COMBINER7_NV being
        // consecutive values.
        for (GLenum stage = GL_COMBINER0_NV; stage <= GL_COMBINER7_NV; ++stage) {
            for (GLenum pname : {GL_CONSTANT_COLOR0_NV, GL_CONSTANT_COLOR1_NV}) {
                EXPECT_EQ(stageColour(stage, pname), (std::vector<GLfloat>{0, 0, 0, 0})) << stage << " " << pname;
            }
        }
    }

    std::vector<GLfloat> stageColour(GLenum stage, GLenum pname) {
        // Starts at -1, which no clamped colour can hold, so a getter that writes nothing shows up
        // in the comparison.
        std::vector<GLfloat> colour(4, -1.0f);
        getStage(stage, pname, colour.data());
        return colour;
    }

    // Stage 0: spare0 RGB = ccc0 (A = ccc0, B = 1), spare0 alpha = ccc1's alpha.
    // Stage 1: spare0 RGB = spare0 + ccc1 (A B + C D with B = D = 1).
    // Stage 2: spare1 RGB = spare0 + ccc0; stages 1 and 2 write no alpha.
    // Final: A = 0, so RGB = (1 - 0) C + D = gccc1 + spare1; alpha G = spare0's alpha.
    // Each ccc is the stage's own colour while per-stage constants are on,
    // the global one otherwise; the final combiner always reads the global.
    void threeStages() {
        // GL_ZERO read through the unsigned invert mapping is 1 - 0 = 1; this is how the stages
        // get a factor of one.
        const GLenum one = GL_UNSIGNED_INVERT_NV;
        const GLenum id = GL_UNSIGNED_IDENTITY_NV;
        api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 3);
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_CONSTANT_COLOR0_NV, id, GL_RGB);
        api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, one, GL_RGB);
        // The first of the three registers takes A B; C D and the sum are discarded, so C and D
        // don't matter in this stage.
        api.combinerOutput(GL_COMBINER0_NV, GL_RGB, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE,
                           GL_FALSE, GL_FALSE, GL_FALSE);
        api.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_A_NV, GL_CONSTANT_COLOR1_NV, id, GL_ALPHA);
        api.combinerInput(GL_COMBINER0_NV, GL_ALPHA, GL_VARIABLE_B_NV, GL_ZERO, one, GL_ALPHA);
        api.combinerOutput(GL_COMBINER0_NV, GL_ALPHA, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE,
                           GL_FALSE, GL_FALSE, GL_FALSE);
        // Index 0 is stage 1, which adds constant 1 into spare0; index 1 is stage 2, which adds
        // constant 0 into spare1.
        const GLenum constants[] = {GL_CONSTANT_COLOR1_NV, GL_CONSTANT_COLOR0_NV};
        const GLenum targets[] = {GL_SPARE0_NV, GL_SPARE1_NV};
        for (int i = 0; i < 2; ++i) {
            const GLenum stage = GL_COMBINER1_NV + static_cast<GLenum>(i);
            api.combinerInput(stage, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE0_NV, id, GL_RGB);
            api.combinerInput(stage, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, one, GL_RGB);
            api.combinerInput(stage, GL_RGB, GL_VARIABLE_C_NV, constants[i], id, GL_RGB);
            api.combinerInput(stage, GL_RGB, GL_VARIABLE_D_NV, GL_ZERO, one, GL_RGB);
            // Here the third register is the one in use, taking the sum A B + C D.
            api.combinerOutput(stage, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, targets[i], GL_NONE, GL_NONE, GL_FALSE,
                               GL_FALSE, GL_FALSE);
            // The initial alpha portion writes its sum to spare0, so without these discards stages
            // 1 and 2 would overwrite the alpha that stage 0 left there for G.
            api.combinerOutput(stage, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_FALSE,
                               GL_FALSE, GL_FALSE);
        }
        // With A at zero the product A B vanishes whatever B is, and C passes through whole.
        api.finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, id, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_B_NV, GL_ZERO, id, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_C_NV, GL_CONSTANT_COLOR1_NV, id, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_D_NV, GL_SPARE1_NV, id, GL_RGB);
        api.finalCombinerInput(GL_VARIABLE_G_NV, GL_SPARE0_NV, id, GL_ALPHA);
    }

    // Global: cc0 (1, 2, 3, 77), cc1 (4, 5, 6, 33). Per stage: stage 0's
    // cc0 (40, 0, 0, 0) and cc1 (0, 0, 0, 99), stage 1's cc1 (0, 50, 0, 0),
    // stage 2's cc0 (0, 0, 60, 0); every other stage colour a decoy.
    void constants() {
        // The alpha 77 belongs in no expected pixel; it would show up if constant 0's alpha were
        // read in place of constant 1's.
        setGlobalLevels(GL_CONSTANT_COLOR0_NV, 1, 2, 3, 77);
        setGlobalLevels(GL_CONSTANT_COLOR1_NV, 4, 5, 6, 33);
        setLevels(GL_COMBINER0_NV, GL_CONSTANT_COLOR0_NV, 40, 0, 0, 0);
        setLevels(GL_COMBINER0_NV, GL_CONSTANT_COLOR1_NV, 0, 0, 0, 99);
        // This stage reads only its constant 1, so the 200s must never reach the pixel. Stage 2's
        // constant 1 below is the same kind of decoy.
        setLevels(GL_COMBINER1_NV, GL_CONSTANT_COLOR0_NV, 200, 200, 200, 200);
        setLevels(GL_COMBINER1_NV, GL_CONSTANT_COLOR1_NV, 0, 50, 0, 0);
        setLevels(GL_COMBINER2_NV, GL_CONSTANT_COLOR0_NV, 0, 0, 60, 0);
        setLevels(GL_COMBINER2_NV, GL_CONSTANT_COLOR1_NV, 200, 200, 200, 200);
    }

    // Draws with whatever combiner state the caller has set and returns the pixel in the middle of
    // the surface. The pixel projection stays set afterwards.
    Bytes drawnPixel() {
        usePixelProjection();
        // Clears first, so that a draw that writes nothing can't pass on the pixel of the draw
        // before it.
        glClear(GL_COLOR_BUFFER_BIT);
        glRectf(0, 0, SURFACE, SURFACE);
        return readPixels(SURFACE / 2, SURFACE / 2, 1, 1)[0];
    }

    // Both pointers are fetched anew in SetUp for each test, and stay null if the base set-up
    // failed.
    StageParameterfv setStage = nullptr;
    GetStageParameterfv getStage = nullptr;
};

// On: spare0 = (40, 0, 0), + (0, 50, 0), spare1 = + (0, 0, 60) = (40, 50, 60);
// RGB = (4, 5, 6) + (40, 50, 60); alpha = stage 0's cc1 alpha, 99.
const Bytes PER_STAGE{44, 55, 66, 99};
// Off: spare0 = (1, 2, 3), + (4, 5, 6) = (5, 7, 9), spare1 = + (1, 2, 3) = (6, 9, 12);
// RGB = (4, 5, 6) + (6, 9, 12); alpha = the global cc1 alpha, 33.
const Bytes GLOBAL{10, 14, 18, 33};

TEST_F(PerStageConstants, IsAdvertisedWithTwoEntryPointsAndStartsOffAndZero) {
    EXPECT_TRUE(extensionListed("GL_NV_register_combiners2"));
    EXPECT_EQ(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV), GL_FALSE);
    // Starts as the opposite of the expected answer, so a getter that leaves it alone fails the
    // test; value below starts at 0 for the same reason.
    GLboolean flag = GL_TRUE;
    glGetBooleanv(GL_PER_STAGE_CONSTANTS_NV, &flag);
    EXPECT_EQ(flag, GL_FALSE);
    expectEveryStageColourZero();
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV), GL_TRUE);
    GLint value = 0;
    glGetIntegerv(GL_PER_STAGE_CONSTANTS_NV, &value);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(PerStageConstants, ColoursAreClampedWhenSetAndKeptPerStage) {
    // One component lies below the range, one above it and two inside. 0.5 and 0.25 are exact in
    // binary, so the result can be compared for equality.
    const GLfloat wild[] = {-1.0f, 0.5f, 2.0f, 0.25f};
    setStage(GL_COMBINER5_NV, GL_CONSTANT_COLOR1_NV, wild);
    EXPECT_EQ(stageColour(GL_COMBINER5_NV, GL_CONSTANT_COLOR1_NV), (std::vector<GLfloat>{0, 0.5f, 1, 0.25f}));
    // The next three reads cover the neighbours a misplaced write would hit: the same stage's
    // other colour, the same colour of the stage before, and the global colour.
    EXPECT_EQ(stageColour(GL_COMBINER5_NV, GL_CONSTANT_COLOR0_NV), (std::vector<GLfloat>{0, 0, 0, 0}));
    EXPECT_EQ(stageColour(GL_COMBINER4_NV, GL_CONSTANT_COLOR1_NV), (std::vector<GLfloat>{0, 0, 0, 0}));
    GLfloat global[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_CONSTANT_COLOR1_NV, global);
    // If the getter wrote nothing, the sum would be -4.
    EXPECT_EQ(global[0] + global[1] + global[2] + global[3], 0.0f) << "the global colour stays";
    EXPECT_TRUE(drainErrors().empty());
}

// A call that must fail and the one error it must raise. With insidePrimitive set, the call is
// made between glBegin and glEnd.
struct StageCall {
    const char* name;
    GLenum stage;
    GLenum pname;
    bool insidePrimitive;
    GLenum error;
};

// GoogleTest finds this through the argument's namespace and prints the name in failure messages;
// without it, it would dump the struct's bytes.
void PrintTo(const StageCall& call, std::ostream* out) { *out << call.name; }

// Each row has a single thing wrong. The last one names a valid stage and colour, so its error can
// only come from the open primitive.
const StageCall STAGE_CALLS[] = {
    {"NinthStage", GL_COMBINER0_NV + 8, GL_CONSTANT_COLOR0_NV, false, GL_INVALID_ENUM},
    {"NotAStage", GL_TEXTURE0_ARB, GL_CONSTANT_COLOR1_NV, false, GL_INVALID_ENUM},
    {"NotAColour", GL_COMBINER1_NV, GL_NUM_GENERAL_COMBINERS_NV, false, GL_INVALID_ENUM},
    {"PrimaryColourIsNoConstant", GL_COMBINER1_NV, GL_PRIMARY_COLOR_NV, false, GL_INVALID_ENUM},
    {"BetweenBeginAndEnd", GL_COMBINER1_NV, GL_CONSTANT_COLOR0_NV, true, GL_INVALID_OPERATION},
};

class PerStageConstantErrors : public PerStageConstants, public ::testing::WithParamInterface<StageCall> {};

TEST_P(PerStageConstantErrors, TheSetterAndTheGetterRaiseTheErrorAndChangeNothing) {
    const StageCall& call = GetParam();
    const GLfloat colour[] = {0.5f, 0.5f, 0.5f, 0.5f};
    if (call.insidePrimitive) glBegin(GL_POINTS);
    setStage(call.stage, call.pname, colour);
    // The primitive has to be closed before the errors are drained, because glGetError is itself
    // an error between glBegin and glEnd.
    if (call.insidePrimitive) glEnd();
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{call.error}) << "the setter";
    GLfloat read[4] = {7, 7, 7, 7};
    if (call.insidePrimitive) glBegin(GL_POINTS);
    getStage(call.stage, call.pname, read);
    if (call.insidePrimitive) glEnd();
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{call.error}) << "the getter";
    // Four untouched sevens add up to 28.
    EXPECT_EQ(read[0] + read[1] + read[2] + read[3], 28.0f) << "the getter wrote nothing";
    // Runs outside the primitive, where the getter works again, and shows that the setter stored
    // its 0.5s in none of the eight stages.
    expectEveryStageColourZero();
}

// The row's name becomes part of the test's name, so names have to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Calls, PerStageConstantErrors, ::testing::ValuesIn(STAGE_CALLS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerStageConstants, EachStageReadsItsOwnColoursAndTheFinalCombinerTheGlobalOnes) {
    threeStages();
    constants();
    glEnable(GL_REGISTER_COMBINERS_NV);
    // The stage colours have already been set at this point, so this also shows that setting them
    // has no effect on drawing while the enable is off.
    EXPECT_EQ(drawnPixel(), GLOBAL) << "off: every stage reads the global colours";
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(drawnPixel(), PER_STAGE);
    // Blue goes from 6 + 60 = 66 to 6 + 100 = 106, and the other channels stay as they were.
    setLevels(GL_COMBINER2_NV, GL_CONSTANT_COLOR0_NV, 0, 0, 100, 0);
    EXPECT_EQ(drawnPixel(), (Bytes{44, 55, 106, 99})) << "a changed stage colour reaches the next draw";
    glDisable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(drawnPixel(), GLOBAL);
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_TRUE(drainErrors().empty());
}

// An attribute mask, and whether popping it brings back the per-stage enable and the stage
// colours. The two are separate because the groups differ in what they hold.
struct AttributeCase {
    const char* name;
    GLbitfield mask;
    bool enableRestored;
    bool coloursRestored;
};

void PrintTo(const AttributeCase& attributeCase, std::ostream* out) { *out << attributeCase.name; }

// The enable group brings back only the enable, the texture group both, and the last row, with
// groups that hold neither, shows that a pop leaves the rest alone.
const AttributeCase ATTRIBUTE_CASES[] = {
    {"EnableGroup", GL_ENABLE_BIT, true, false},
    {"TextureGroup", GL_TEXTURE_BIT, true, true},
    {"OtherGroups", GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT, false, false},
};

class PerStageConstantAttributes : public PerStageConstants, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(PerStageConstantAttributes, APopRestoresWhatItsGroupsHold) {
    const AttributeCase& attributes = GetParam();
    threeStages();
    constants();
    glEnable(GL_REGISTER_COMBINERS_NV);
    // What is saved here is the enable off and stage 0's constant 0 with red 40; the changes that
    // follow are what the pop may or may not undo.
    glPushAttrib(attributes.mask);
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    setLevels(GL_COMBINER0_NV, GL_CONSTANT_COLOR0_NV, 80, 0, 0, 0);
    // Red is the global 4 plus the new 80.
    EXPECT_EQ(drawnPixel(), (Bytes{84, 55, 66, 99}));
    glPopAttrib();
    EXPECT_EQ(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV), attributes.enableRestored ? GL_FALSE : GL_TRUE);
    // Written as the same division setLevels makes, so the floats can be compared for equality.
    const GLfloat red = attributes.coloursRestored ? 40 / 255.0f : 80 / 255.0f;
    EXPECT_EQ(stageColour(GL_COMBINER0_NV, GL_CONSTANT_COLOR0_NV), (std::vector<GLfloat>{red, 0, 0, 0}));
    glEnable(GL_REGISTER_COMBINERS_NV);
    // The pop may have turned this off, and with it off the stage colours couldn't be seen. Turned
    // on again, the draw shows which colour survived: 4 + 40 = 44 or 4 + 80 = 84.
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(drawnPixel(), (Bytes{static_cast<std::uint8_t>(attributes.coloursRestored ? 44 : 84), 55, 66, 99}));
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_TRUE(drainErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Groups, PerStageConstantAttributes, ::testing::ValuesIn(ATTRIBUTE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerStageConstants, ListsSetTheColoursAndTheEnableWhenTheyRunAndRaiseTheirErrorsThen) {
    threeStages();
    constants();
    const GLuint list = glGenLists(1);
    // GL_COMPILE only records. The checks after glEndList must therefore still find the enable off
    // and stage 1's green at the 50 that constants() set.
    glNewList(list, GL_COMPILE);
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    setLevels(GL_COMBINER1_NV, GL_CONSTANT_COLOR1_NV, 0, 150, 0, 0);
    // There is no ninth stage, so this call raises its error when the list runs. The calls
    // recorded before it still take effect.
    setLevels(GL_COMBINER0_NV + 8, GL_CONSTANT_COLOR1_NV, 0, 0, 0, 0);
    glEndList();
    EXPECT_TRUE(drainErrors().empty()) << "nothing is executed while compiling";
    EXPECT_EQ(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV), GL_FALSE);
    EXPECT_EQ(stageColour(GL_COMBINER1_NV, GL_CONSTANT_COLOR1_NV), (std::vector<GLfloat>{0, 50 / 255.0f, 0, 0}));
    glEnable(GL_REGISTER_COMBINERS_NV);
    glCallList(list);
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_INVALID_ENUM});
    EXPECT_EQ(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV), GL_TRUE);
    // Green is 5 + 150 = 155, with the 150 coming from the list.
    EXPECT_EQ(drawnPixel(), (Bytes{44, 155, 66, 99}));
    glDeleteLists(list, 1);
    glDisable(GL_REGISTER_COMBINERS_NV);
}

TEST_F(PerStageConstants, ADrawInAListSeesTheStageColoursTheListSetBeforeIt) {
    threeStages();
    constants();
    // Set before the list is compiled, because the list draws its rectangles itself instead of
    // going through drawnPixel.
    usePixelProjection();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    // The left half is drawn with stage 2's blue still at 60, which gives PER_STAGE.
    glRectf(0, 0, SURFACE / 2, SURFACE);
    // Lies between the two rectangles on purpose: the right half must show 6 + 160 = 166 while the
    // left half keeps 66. Colours applied only once, at the start or the end of the list, would
    // make both halves the same.
    setLevels(GL_COMBINER2_NV, GL_CONSTANT_COLOR0_NV, 0, 0, 160, 0);
    glRectf(SURFACE / 2, 0, SURFACE, SURFACE);
    glDisable(GL_PER_STAGE_CONSTANTS_NV);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(list);
    // Reads the middle of each half, well away from the seam.
    EXPECT_EQ(readPixels(SURFACE / 4, SURFACE / 2, 1, 1)[0], PER_STAGE);
    EXPECT_EQ(readPixels(3 * SURFACE / 4, SURFACE / 2, 1, 1)[0], (Bytes{44, 55, 166, 99}));
    glDeleteLists(list, 1);
    EXPECT_TRUE(drainErrors().empty());
}

}  // namespace

// All eight stages, each adding its own two colours: spare0 RGB += ccc0,
// spare0 alpha += ccc1's alpha. Stage s's ccc0 is (4 s, 2 s, s) and its
// ccc1 alpha 3 s, so the sums over s = 0..7 are (112, 56, 28) and 84; the
// global colours, (1, 1, 1, 1) each, would give (8, 8, 8, 8). Stages 4 to 7
// alone give (88, 44, 22, 66) of it.
TEST_F(PerStageConstants, EveryOneOfTheEightStagesReadsItsOwnTwoColours) {
    const GLenum one = GL_UNSIGNED_INVERT_NV;
    const GLenum id = GL_UNSIGNED_IDENTITY_NV;
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 8);
    setGlobalLevels(GL_CONSTANT_COLOR0_NV, 1, 1, 1, 1);
    setGlobalLevels(GL_CONSTANT_COLOR1_NV, 1, 1, 1, 1);
    for (int s = 0; s < 8; ++s) {
        const GLenum stage = GL_COMBINER0_NV + static_cast<GLenum>(s);
        // The largest sum is 112, so nothing saturates and hides a wrong term. Stage 0's own
        // colours are zero: if it read the global ones instead, red would come out as 113.
        setLevels(stage, GL_CONSTANT_COLOR0_NV, 4 * s, 2 * s, s, 0);
        setLevels(stage, GL_CONSTANT_COLOR1_NV, 0, 0, 0, 3 * s);
        // Stage 0 has no sum to carry on, so it starts from zero and not from whatever spare0
        // holds at that point.
        const GLenum previous = s == 0 ? GL_ZERO : GL_SPARE0_NV;
        api.combinerInput(stage, GL_RGB, GL_VARIABLE_A_NV, previous, id, GL_RGB);
        api.combinerInput(stage, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, one, GL_RGB);
        api.combinerInput(stage, GL_RGB, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR0_NV, id, GL_RGB);
        api.combinerInput(stage, GL_RGB, GL_VARIABLE_D_NV, GL_ZERO, one, GL_RGB);
        // Only the sum is kept, and in spare0, where the next stage picks it up as its A.
        api.combinerOutput(stage, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE, GL_FALSE,
                           GL_FALSE, GL_FALSE);
        api.combinerInput(stage, GL_ALPHA, GL_VARIABLE_A_NV, previous, id, GL_ALPHA);
        api.combinerInput(stage, GL_ALPHA, GL_VARIABLE_B_NV, GL_ZERO, one, GL_ALPHA);
        api.combinerInput(stage, GL_ALPHA, GL_VARIABLE_C_NV, GL_CONSTANT_COLOR1_NV, id, GL_ALPHA);
        api.combinerInput(stage, GL_ALPHA, GL_VARIABLE_D_NV, GL_ZERO, one, GL_ALPHA);
        api.combinerOutput(stage, GL_ALPHA, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE, GL_FALSE,
                           GL_FALSE, GL_FALSE);
    }
    // With A, B and C at zero only D is left, so the RGB sum reaches the pixel unchanged.
    for (GLenum variable : {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV})
        api.finalCombinerInput(variable, GL_ZERO, id, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_D_NV, GL_SPARE0_NV, id, GL_RGB);
    api.finalCombinerInput(GL_VARIABLE_G_NV, GL_SPARE0_NV, id, GL_ALPHA);
    glEnable(GL_REGISTER_COMBINERS_NV);
    // Eight stages each add the global 1, in RGB and in alpha.
    EXPECT_EQ(drawnPixel(), (Bytes{8, 8, 8, 8})) << "off: every stage reads the global colours";
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(drawnPixel(), (Bytes{112, 56, 28, 84}));
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_TRUE(drainErrors().empty());
}

// The enable restored by glPopAttrib changes the program the next draw uses,
// like glDisable would: each of the three draws sees the colours it should.
TEST_F(PerStageConstants, APopThatTurnsThemOffDrawsWithTheGlobalColoursAgain) {
    threeStages();
    constants();
    glEnable(GL_REGISTER_COMBINERS_NV);
    EXPECT_EQ(drawnPixel(), GLOBAL);
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    EXPECT_EQ(drawnPixel(), PER_STAGE);
    glPopAttrib();
    // The queried state is checked apart from the draw that follows, so a failure there means that
    // the draw didn't follow the enable.
    ASSERT_EQ(glIsEnabled(GL_PER_STAGE_CONSTANTS_NV), GL_FALSE);
    EXPECT_EQ(drawnPixel(), GLOBAL) << "after the pop";
    // Two rounds of push, change and pop with no draw in between. The first changes both enables
    // and the second only the per-stage one; each pop brings back the state of the last draw, so
    // the next draw must give the same pixel.
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    glPopAttrib();
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_PER_STAGE_CONSTANTS_NV);
    glPopAttrib();
    EXPECT_EQ(drawnPixel(), GLOBAL) << "after pops that restored the same state";
    glDisable(GL_REGISTER_COMBINERS_NV);
    EXPECT_TRUE(drainErrors().empty());
}
