// Display lists keep GL's order for the emulated commands: every draw in a
// list sees the combiner enable and state that the list (or a list it
// called) set before it, however the list is compiled and wherever it is
// called from, and afterwards the enable and the state are what the list
// left. Each case runs its steps through GL and through the CPU model and
// compares every drawn pixel; errors of compiled commands come when the
// list runs.
#include "tests/combiners/combiner_fixture.h"

#include "emulation/emulation.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using combiner_model::Bytes;

// The steps of a case, each handled twice: issue() sends it to GL and follow() applies it to the
// model. A new step needs a branch in both.
enum Step { ENABLE, DISABLE, STATE_A, STATE_B, DRAW, PUSH, POP, CALL_DRAWING, CALL_SETTING };
// SHARED_BEFORE_USE: compiled in a context and called from another, shared
// before either was ever current.
enum Caller { DIRECT, FROM_A_LIST, SHARING_CONTEXT, SHARED_BEFORE_USE };

// Each drawn quad covers 2 x 2 pixels in its own slot along the bottom edge, so slot 3 starts at x
// = 6 and the eight slots take 16 of the surface's 64 pixels. Slot 7 belongs to the called drawing
// list, which leaves a case slots 0 to 6 for its own draws.
constexpr int SLOT_SIZE = 2;
constexpr int SLOTS = 8;
constexpr int DRAWING_LIST_SLOT = SLOTS - 1;  // where the called drawing list draws
const Bytes CLEARED{0, 0, 0, 0};
const Bytes PRIMARY{255, 200, 160, 255};
// One RGBA texel for each of units 0 to 3. They are chosen so that state A, state B and fixed
// function give different colours, which the parameterized test asserts before it relies on it.
const std::uint8_t TEXELS[4][4] = {{200, 100, 50, 255}, {120, 220, 90, 128}, {60, 30, 240, 64}, {100, 160, 20, 0}};

// The enable at compile time and the enable at call time are separate, because a list must draw by
// the latter. With false and true, a first DRAW has to show the combiners although they were off
// when it was compiled.
struct ListCase {
    const char* name;
    GLenum mode;
    Caller caller;
    bool enabledWhileCompiling;
    bool enabledWhenCalled;
    std::vector<Step> steps;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const ListCase& listCase, std::ostream* out) { *out << listCase.name; }

// Steps run from state A. DrawStateDraw, for example, expects A in slot 0, B in slot 1 and A again
// in slot 2. A POP needs a PUSH before it in the same case, since the model takes the back of its
// stack without a check.
const ListCase CASES[] = {
    {"EnableThenDraw", GL_COMPILE, DIRECT, false, false, {ENABLE, DRAW}},
    {"EnableThenDrawCompiledWhileOn", GL_COMPILE, DIRECT, true, false, {ENABLE, DRAW}},
    {"EnableStateThenDraw", GL_COMPILE, DIRECT, false, false, {ENABLE, STATE_B, DRAW}},
    {"StateThenDraw", GL_COMPILE, DIRECT, true, true, {STATE_B, DRAW}},
    {"DrawStateDraw", GL_COMPILE, DIRECT, true, true, {DRAW, STATE_B, DRAW, STATE_A, DRAW}},
    {"DrawDisableDraw", GL_COMPILE, DIRECT, true, true, {DRAW, DISABLE, DRAW}},
    {"DrawDisableDrawCompiledWhileOff", GL_COMPILE, DIRECT, false, true, {DRAW, DISABLE, DRAW}},
    {"EnableDrawDisableLeavesItOff", GL_COMPILE, DIRECT, false, false, {ENABLE, STATE_B, DRAW, DISABLE, DRAW}},
    {"PushedStateDrawsUntilThePop", GL_COMPILE, DIRECT, true, true, {PUSH, STATE_B, DRAW, DISABLE, POP, DRAW}},
    {"AndExecuteEnableThenDraw", GL_COMPILE_AND_EXECUTE, DIRECT, false, false, {ENABLE, DRAW}},
    {"AndExecuteDrawStateDraw", GL_COMPILE_AND_EXECUTE, DIRECT, true, true, {DRAW, STATE_B, DRAW}},
    {"AndExecuteDrawDisableDraw", GL_COMPILE_AND_EXECUTE, DIRECT, true, true, {DRAW, DISABLE, DRAW, ENABLE, DRAW}},
    {"AndExecuteCallsInOrder",
     GL_COMPILE_AND_EXECUTE,
     DIRECT,
     false,
     true,
     {CALL_SETTING, DRAW, DISABLE, CALL_DRAWING}},
    {"CalledListDrawsWithTheCallersState", GL_COMPILE, DIRECT, false, false, {ENABLE, STATE_B, CALL_DRAWING, DISABLE}},
    {"DrawAfterACalledListThatSets", GL_COMPILE, DIRECT, false, false, {DRAW, CALL_SETTING, DRAW}},
    {"FromAListEnableThenDraw", GL_COMPILE, FROM_A_LIST, false, false, {ENABLE, DRAW}},
    {"FromAListDrawStateDraw", GL_COMPILE, FROM_A_LIST, true, true, {DRAW, STATE_B, DRAW, DISABLE}},
    {"FromAListAndExecute", GL_COMPILE_AND_EXECUTE, FROM_A_LIST, true, false, {STATE_B, ENABLE, CALL_DRAWING, DRAW}},
    {"SharingContextEnableStateThenDraw", GL_COMPILE, SHARING_CONTEXT, false, false, {ENABLE, STATE_B, DRAW}},
    {"SharingContextDrawDisableDraw", GL_COMPILE, SHARING_CONTEXT, true, true, {DRAW, DISABLE, DRAW}},
    {"SharingContextCalledLists",
     GL_COMPILE,
     SHARING_CONTEXT,
     false,
     false,
     {CALL_SETTING, CALL_DRAWING, STATE_A, DRAW}},
    {"SharedBeforeEitherWasCurrent", GL_COMPILE, SHARED_BEFORE_USE, false, false, {ENABLE, STATE_B, DRAW}},
};

// The model's side: the enable, the state and the attribute stack as the steps leave them, and what every slot shows.
struct Expectation {
    bool enabled = false;
    combiner_model::State state;
    // One entry for each open PUSH, holding the enable and the state together, because the pop
    // brings back both.
    std::vector<std::pair<bool, combiner_model::State>> pushed;
    // Slots start as cleared, so a quad that lands where no step drew shows up as a difference.
    std::vector<Bytes> slots = std::vector<Bytes>(SLOTS, CLEARED);
};

// Prepares a scene where one pixel tells which state a quad was drawn with. SetUp measures the
// fixed-function pixel and state A's pixel in GL, then compiles the two lists that cases may call.
// A case calls startFrom() to put GL and the model on the same footing, issue() and follow() to
// run its steps on either side, and expectAsModelled() to compare pixels, enable, state and
// errors.
class CombinerDisplayLists : public CombinerTest {
protected:
    void SetUp() override {
        CombinerTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this test the code
        // below would go on to call GL without a usable context or entry points.
        if (HasFatalFailure()) return;
        for (int unit = 0; unit < 4; ++unit) {
            const std::uint8_t* t = TEXELS[unit];
            unitTextures[unit] = makeTexture(GL_RGBA, 1, 1, {t[0], t[1], t[2], t[3]});
            // The model gets the register value for the very texel uploaded above, so that both
            // sides shade the same input.
            fragment.textures[unit] = combiner_model::textureRegister(GL_RGBA, t);
        }
        fragment.primary = PRIMARY;
        fragment.fog = {0, 0, 0, 255};
        // Bits 0 to 3, one for each textured unit.
        fragment.enabledUnits = 0xF;
        // Comes after the loop because makeTexture binds every new texture on the active unit;
        // this spreads the four over their units.
        prepareScene();
        fixedFunction = drawnAlone(false);
        combinersA = drawnAlone(true);
        makeCalledLists();
        // Tests that do not call startFrom() begin here: state A with one general combiner, and
        // the combiners disabled.
        setState(api, STATE_A);
    }

    // Per context: the projection, the four textures, the colour, a cleared surface.
    void useForTheScene(GlxContext& other) {
        // Viewport, matrices, bindings and current colour belong to a context and are not shared,
        // so they are set again; the texture names work because the other context shares objects
        // with the fixture's. The clear colour is not set, since it is (0, 0, 0, 0) initially.
        other.makeCurrent();
        glViewport(0, 0, SURFACE, SURFACE);
        prepareScene();
    }

    // Works on whichever context is current, and leaves unit 0 active.
    void prepareScene() {
        usePixelProjection();
        for (int unit = 0; unit < 4; ++unit) bindUnit(unit, unitTextures[unit]);
        glColor4ub(PRIMARY[0], PRIMARY[1], PRIMARY[2], PRIMARY[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // No texture coordinates are sent: the textures are 1 x 1, so any coordinate finds the same
    // texel. The colour is likewise the current one.
    void quad(int slot) {
        const auto x = static_cast<GLfloat>(slot * SLOT_SIZE);
        glBegin(GL_QUADS);
        glVertex2f(x, 0);
        glVertex2f(x + SLOT_SIZE, 0);
        glVertex2f(x + SLOT_SIZE, SLOT_SIZE);
        glVertex2f(x, SLOT_SIZE);
        glEnd();
    }

    // Draws outside any list for a reference pixel, then clears the surface and leaves the
    // combiners off, so that the next measurement starts from the same place.
    Bytes drawnAlone(bool combinersOn) {
        setState(api, STATE_A);
        if (combinersOn) glEnable(GL_REGISTER_COMBINERS_NV);
        quad(0);
        glDisable(GL_REGISTER_COMBINERS_NV);
        const Bytes drawn = readPixels(0, 0, 1, 1)[0];
        glClear(GL_COLOR_BUFFER_BIT);
        return drawn;
    }

    // State A: spare0 = tex0 tex1 + tex2 tex3. State B: spare0 = tex1 const0 + tex0 (1 - tex2).
    // The final combiner shows spare0 either way. The target is the
    // emulation's entry points or the model.
    template <typename Target>
    static void setState(Target& target, Step which) {
        // Red as an example: A gives 200 * 120 / 255 + 60 * 100 / 255, about 118; B gives 120 *
        // 0.25 + 200 * (1 - 60 / 255), about 183.
        const bool a = which == STATE_A;
        const GLfloat constant[4] = {0.25f, 0.5f, 0.75f, 1};
        target.combinerParameterfv(GL_CONSTANT_COLOR0_NV, constant);
        target.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 1);
        const GLenum inputsA[4] = {GL_TEXTURE0_ARB, GL_TEXTURE1_ARB, GL_TEXTURE2_ARB, GL_TEXTURE3_ARB};
        const GLenum inputsB[4] = {GL_TEXTURE1_ARB, GL_CONSTANT_COLOR0_NV, GL_TEXTURE0_ARB, GL_TEXTURE2_ARB};
        const GLenum finalInputs[4] = {GL_ZERO, GL_ZERO, GL_SPARE0_NV, GL_ZERO};
        // The enums of variables A to D are consecutive, so adding v walks through them. The final
        // combiner computes AB + (1 - A)C + D, which with A, B and D zero is C, that is spare0.
        for (GLenum v = 0; v < 4; ++v) {
            // Only D of state B is inverted, which makes the factor 1 - tex2.
            const GLenum mapping = !a && v == 3 ? GL_UNSIGNED_INVERT_NV : GL_UNSIGNED_IDENTITY_NV;
            target.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV + v, (a ? inputsA : inputsB)[v], mapping,
                                 GL_RGB);
            target.finalCombinerInput(GL_VARIABLE_A_NV + v, finalInputs[v], GL_UNSIGNED_IDENTITY_NV, GL_RGB);
        }
        // AB and CD are discarded singly and their sum goes to spare0, without scale, bias, dot
        // product or mux. The alpha portion is not touched, so A and B differ in RGB alone.
        target.combinerOutput(GL_COMBINER0_NV, GL_RGB, GL_DISCARD_NV, GL_DISCARD_NV, GL_SPARE0_NV, GL_NONE, GL_NONE,
                              GL_FALSE, GL_FALSE, GL_FALSE);
    }

    static void setEnabled(bool on) {
        if (on) {
            glEnable(GL_REGISTER_COMBINERS_NV);
        } else {
            glDisable(GL_REGISTER_COMBINERS_NV);
        }
    }

    // Issues one step in GL, to be compiled, executed or both.
    void issue(Step step, int& nextSlot) {
        switch (step) {
        case ENABLE:
            setEnabled(true);
            break;
        case DISABLE:
            setEnabled(false);
            break;
        case STATE_A:
        case STATE_B:
            setState(api, step);
            break;
        case DRAW:
            // The slot advances with each DRAW as it is issued, even when the list is only being
            // compiled, because the quad's position is fixed in the list.
            quad(nextSlot++);
            break;
        case PUSH:
            // The texture attribute group holds the register combiners' enable and state, so the
            // pop has to bring both back.
            glPushAttrib(GL_TEXTURE_BIT);
            break;
        case POP:
            glPopAttrib();
            break;
        case CALL_DRAWING:
            glCallList(drawingList);
            break;
        case CALL_SETTING:
            glCallList(settingList);
            break;
        }
    }

    // With the combiners on, the colour is computed from the modelled state; with them off, it is
    // the pixel measured in SetUp, as the model has no fixed-function path.
    Bytes shown(const Expectation& model) const {
        return model.enabled ? combiner_model::shade(model.state, fragment) : fixedFunction;
    }

    // What the step does when it executes, in the model.
    void follow(Step step, Expectation& model, int& nextSlot) const {
        switch (step) {
        case ENABLE:
            model.enabled = true;
            break;
        case DISABLE:
            model.enabled = false;
            break;
        case STATE_A:
        case STATE_B:
            setState(model.state, step);
            break;
        case DRAW:
            model.slots[static_cast<size_t>(nextSlot++)] = shown(model);
            break;
        case PUSH:
            model.pushed.emplace_back(model.enabled, model.state);
            break;
        case POP:
            model.enabled = model.pushed.back().first;
            model.state = model.pushed.back().second;
            model.pushed.pop_back();
            break;
        case CALL_DRAWING:
            // The called list holds nothing but a quad, so it shows whatever state is current at
            // the call, and it takes no slot from nextSlot.
            model.slots[DRAWING_LIST_SLOT] = shown(model);
            break;
        case CALL_SETTING:
            // Has to match what makeCalledLists() compiles into settingList: state B and the
            // enable.
            setState(model.state, STATE_B);
            model.enabled = true;
            break;
        }
    }

    // The lists a case may call: one that only draws, one that sets state B and enables.
    void makeCalledLists() {
        // glGenLists returns a contiguous range, so the second name is the first plus one. Both
        // lists are compiled with GL_COMPILE and leave the current state as it was.
        drawingList = glGenLists(2);
        settingList = drawingList + 1;
        glNewList(drawingList, GL_COMPILE);
        quad(DRAWING_LIST_SLOT);
        glEndList();
        glNewList(settingList, GL_COMPILE);
        setState(api, STATE_B);
        glEnable(GL_REGISTER_COMBINERS_NV);
        glEndList();
    }

    // The conditions before a compile or a call: state A current, the enable as given.
    void startFrom(Expectation& model, bool enabled) {
        // Replaces the whole expectation, including slots and pushed entries of an earlier run,
        // and clears the surface to match. Without both, a quad left from the previous call could
        // pass for a new one.
        model = Expectation{};
        setState(api, STATE_A);
        setState(model.state, STATE_A);
        setEnabled(enabled);
        model.enabled = enabled;
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // One row of 16 pixels is enough: slot n is judged by its lower left pixel, at x = 2n.
    void expectAsModelled(const Expectation& model, const std::string& when) {
        const std::vector<Bytes> row = readPixels(0, 0, SLOTS * SLOT_SIZE, 1);
        for (int slot = 0; slot < SLOTS; ++slot) {
            EXPECT_EQ(row[static_cast<size_t>(slot * SLOT_SIZE)], model.slots[static_cast<size_t>(slot)])
                << when << ", slot " << slot;
        }
        EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV) != GL_FALSE, model.enabled) << when;
        // Reads the combiner state back through the emulation's queries and compares it by the
        // colour it shades for the scene's fragment. A difference that does not change that colour
        // is not noticed here.
        const combiner_model::State readBack = combiner_model::State::fromCurrentContext(combinerProcAddress);
        EXPECT_EQ(combiner_model::shade(readBack, fragment), combiner_model::shade(model.state, fragment)) << when;
        EXPECT_TRUE(drainErrors().empty()) << when;
    }

    GLuint unitTextures[4] = {};
    // The model's counterpart of the scene: texture registers, primary colour, fog and enabled
    // units. It must agree with prepareScene().
    combiner_model::Fragment fragment;
    // Pixels measured in SetUp, for a quad with the combiners off and for one with state A on.
    Bytes fixedFunction{};
    Bytes combinersA{};
    GLuint drawingList = 0;
    GLuint settingList = 0;
};

// Adds the case parameter in a class of its own, so that the tests further down can use the scene
// without one.
class CombinerListCases : public CombinerDisplayLists, public ::testing::WithParamInterface<ListCase> {};

TEST_P(CombinerListCases, DrawsSeeWhatTheListSetBeforeThem) {
    const ListCase& listCase = GetParam();
    combiner_model::State stateB;
    setState(stateB, STATE_B);
    // A wrong state can be seen only if the three colours differ, so the case stops here when two
    // are equal.
    ASSERT_NE(fixedFunction, combinersA);
    ASSERT_NE(combiner_model::shade(stateB, fragment), combinersA) << "B must be told from A";
    ASSERT_NE(combiner_model::shade(stateB, fragment), fixedFunction);

    std::unique_ptr<GlxContext> caller;
    std::unique_ptr<GlxContext> compiler;
    if (listCase.caller == SHARED_BEFORE_USE) {
        // The caller shares with the fixture's context, which owns the textures, and the compiler
        // shares with the caller. The emulation is told of the pair before either is made current;
        // from here the list is compiled in the compiler's context.
        caller = std::make_unique<GlxContext>(SURFACE, SURFACE, context.get());
        compiler = std::make_unique<GlxContext>(SURFACE, SURFACE, caller.get());
        ASSERT_TRUE(caller->valid() && compiler->valid());
        emulation::contextsShareLists(caller->handle(), compiler->handle());
        useForTheScene(*compiler);
    }
    Expectation model;
    startFrom(model, listCase.enabledWhileCompiling);
    // With the enable on, this checks the model against a real pixel before any list is involved.
    ASSERT_EQ(shown(model), listCase.enabledWhileCompiling ? combinersA : fixedFunction);
    const GLuint list = glGenLists(1);
    const bool executes = listCase.mode == GL_COMPILE_AND_EXECUTE;
    // Two counters, because GL and the model advance separately: issue() moves slot at every DRAW,
    // while followedSlot moves only when the steps also execute. With GL_COMPILE the model stays
    // as startFrom() left it.
    int slot = 0;
    int followedSlot = 0;
    glNewList(list, listCase.mode);
    for (Step step : listCase.steps) {
        issue(step, slot);
        if (executes) follow(step, model, followedSlot);
    }
    glEndList();
    if (executes) expectAsModelled(model, "compiled and executed");
    EXPECT_TRUE(drainErrors().empty());

    GLuint outer = 0;
    // The outer list only calls the list under test, so its commands have to take effect in order
    // one level down as well.
    if (listCase.caller == FROM_A_LIST) {
        outer = glGenLists(1);
        glNewList(outer, GL_COMPILE);
        glCallList(list);
        glEndList();
    }
    std::unique_ptr<GlxContext> sharing;
    if (listCase.caller == SHARING_CONTEXT) {
        // This context is made after the list was compiled, and calls it by the same name once the
        // emulation knows that the two share lists.
        sharing = std::make_unique<GlxContext>(SURFACE, SURFACE, context.get());
        ASSERT_TRUE(sharing->valid());
        emulation::contextsShareLists(context->handle(), sharing->handle());
        useForTheScene(*sharing);
    }
    if (caller) useForTheScene(*caller);
    // Both calls begin from the same conditions and must look the same, so a list that is altered
    // by its first run, or that depends on what it left behind, fails on the second. follow()
    // touches the model alone, so it may run before glCallList.
    for (int call = 1; call <= 2; ++call) {
        startFrom(model, listCase.enabledWhenCalled);
        followedSlot = 0;
        for (Step step : listCase.steps) follow(step, model, followedSlot);
        glCallList(outer ? outer : list);
        expectAsModelled(model, "call " + std::to_string(call));
    }

    // The fixture's context is current again before the other contexts go out of scope, and
    // TearDown deletes the textures in it.
    if (sharing || caller) context->makeCurrent();
    glDeleteLists(list, 1);
    if (outer) glDeleteLists(outer, 1);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, CombinerListCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(CombinerDisplayLists, ErrorsOfCompiledCommandsComeWhenTheListRuns) {
    for (const GLenum mode : {GL_COMPILE, GL_COMPILE_AND_EXECUTE}) {
        SCOPED_TRACE(mode == GL_COMPILE ? "GL_COMPILE" : "GL_COMPILE_AND_EXECUTE");
        // Zero stages is an invalid value. glEnable and the stage count of 2 are both refused
        // between glBegin and glEnd, yet GL_INVALID_OPERATION is expected once, since GL does not
        // queue repeats of a code.
        const std::vector<GLenum> raised{GL_INVALID_VALUE, GL_INVALID_OPERATION};
        const GLuint list = glGenLists(1);
        glNewList(list, mode);
        api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 0);
        glBegin(GL_QUADS);
        glEnable(GL_REGISTER_COMBINERS_NV);
        api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 2);
        glEnd();
        glEndList();
        const std::vector<GLenum> whileCompiling = drainErrors();
        if (mode == GL_COMPILE) {
            EXPECT_TRUE(whileCompiling.empty());
        } else {
            EXPECT_EQ(whileCompiling, raised);
        }
        for (int call = 1; call <= 2; ++call) {
            glCallList(list);
            EXPECT_EQ(drainErrors(), raised) << "call " << call;
            // The refused commands must have had no effect: the enable stays off and the stage
            // count is still the 1 of state A, neither 0 nor 2.
            EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
            GLint stages = 0;
            glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &stages);
            EXPECT_EQ(stages, 1);
        }
        glDeleteLists(list, 1);
    }
}

TEST_F(CombinerDisplayLists, QueriesWhileCompilingAnswerAtOnceWithTheCurrentValues) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 3);
    quad(0);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 4);
    api.combinerInput(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE1_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glCallList(drawingList);
    // Queries are not compiled into a list but run at once. As GL_COMPILE executes nothing, they
    // must see the enable off and one stage, not the enable and the counts 3 and 4 just recorded.
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
    GLint input = 0;
    api.getCombinerInputParameteriv(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_COMBINER_INPUT_NV, &input);
    EXPECT_EQ(static_cast<GLenum>(input), GL_TEXTURE0_ARB) << "state A's, still current";
    GLint stages = 0;
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &stages);
    EXPECT_EQ(stages, 1);
    GLint index = 0;
    glGetIntegerv(GL_LIST_INDEX, &index);
    EXPECT_EQ(static_cast<GLuint>(index), list) << "whichever part of it the driver compiles";
    glEndList();
    EXPECT_TRUE(drainErrors().empty());
    glCallList(list);
    glGetIntegerv(GL_NUM_GENERAL_COMBINERS_NV, &stages);
    // Now the recorded commands have run, and the later count, 4, has replaced 3.
    EXPECT_EQ(stages, 4);
    glGetIntegerv(GL_LIST_INDEX, &index);
    EXPECT_EQ(index, 0);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glDeleteLists(list, 1);
}

TEST_F(CombinerDisplayLists, RedefinedOrDeletedListKeepsNothingOfTheOldOne) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    quad(0);
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 2);
    quad(1);
    glEndList();
    // The first definition is replaced before it was ever called. The new one only sets the
    // colour, so the call must neither enable the combiners nor draw.
    glNewList(list, GL_COMPILE);
    glColor4ub(PRIMARY[0], PRIMARY[1], PRIMARY[2], PRIMARY[3]);
    glEndList();
    glCallList(list);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
    glNewList(list, GL_COMPILE);
    quad(2);
    glEndList();
    glCallList(list);
    const std::vector<Bytes> row = readPixels(0, 0, 3 * SLOT_SIZE, 1);
    // Slots 0 and 1 belong to the first definition and must stay empty; slot 2 comes from the
    // third and shows fixed function, as the enable was never executed.
    EXPECT_EQ(row[0], CLEARED);
    EXPECT_EQ(row[SLOT_SIZE], CLEARED);
    EXPECT_EQ(row[2 * SLOT_SIZE], fixedFunction);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);

    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    quad(3);
    glEndList();
    glDeleteLists(list, 1);
    // Calling a name that has no list is ignored by GL without an error, so slot 3 stays cleared
    // and the enable off.
    glCallList(list);
    EXPECT_EQ(readPixels(3 * SLOT_SIZE, 0, 1, 1)[0], CLEARED);
    EXPECT_EQ(glIsEnabled(GL_REGISTER_COMBINERS_NV), GL_FALSE);
    EXPECT_TRUE(drainErrors().empty());
}

TEST_F(CombinerDisplayLists, TextureEnableCompiledBeforeADrawCountsForIt) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    quad(0);
    // Applies to unit 0 because the scene's setup left that unit active. Slot 1 is then drawn
    // without its texture, between two draws that have it.
    glDisable(GL_TEXTURE_2D);  // unit 0
    quad(1);
    glEnable(GL_TEXTURE_2D);
    quad(2);
    glEndList();
    glEnable(GL_REGISTER_COMBINERS_NV);
    glCallList(list);
    glDisable(GL_REGISTER_COMBINERS_NV);

    combiner_model::State stateA;
    setState(stateA, STATE_A);
    combiner_model::Fragment withoutUnit0 = fragment;
    // Takes bit 0 out of the mask, 0xF to 0xE, so the model shades slot 1 as GL should with unit 0
    // disabled.
    withoutUnit0.enabledUnits &= ~1u;
    const Bytes expected[3] = {combinersA, combiner_model::shade(stateA, withoutUnit0), combinersA};
    ASSERT_NE(expected[1], combinersA);
    const std::vector<Bytes> row = readPixels(0, 0, 3 * SLOT_SIZE, 1);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(row[static_cast<size_t>(slot * SLOT_SIZE)], expected[slot]) << slot;
    EXPECT_TRUE(drainErrors().empty());
    glDeleteLists(list, 1);
}

// A list may end between glBegin and glEnd; the rest of the primitive, and
// what is refused inside it, follow the call.
TEST_F(CombinerDisplayLists, PrimitiveBegunInAListGoesOnAfterTheCall) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(SLOT_SIZE, 0);
    glEndList();
    glCallList(list);
    // Refused because the primitive begun by the list is still open. The last two vertices then
    // complete the quad of slot 0, which must show state A. The error is read after glEnd, since
    // glGetError is itself not allowed inside a primitive.
    api.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, 2);
    glVertex2f(SLOT_SIZE, SLOT_SIZE);
    glVertex2f(0, SLOT_SIZE);
    glEnd();
    EXPECT_EQ(drainErrors(), std::vector<GLenum>{GL_INVALID_OPERATION});
    EXPECT_EQ(readPixels(0, 0, 1, 1)[0], combinersA);
    // Starts at -1 so that a query which writes nothing cannot pass for program 0.
    GLint program = -1;
    glGetIntegerv(0x8B8D, &program);  // GL_CURRENT_PROGRAM
    EXPECT_EQ(program, 0) << "the previous program is back after glEnd";
    glDisable(GL_REGISTER_COMBINERS_NV);
    glDeleteLists(list, 1);
}

}  // namespace
