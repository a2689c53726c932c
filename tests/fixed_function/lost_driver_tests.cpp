// After the driver lost its objects (a browser's lost and restored WebGL
// context), the module sends every setting again and makes each of its own
// objects anew, and deletes none of the lost ones: driven natively over a
// driver table that notes its calls.
#include "fixed_function/fixed_function.h"
#include "fixed_function/legacy_names.h"
#include "tests/fixed_function/recorded_context.h"
#include "tests/fixed_function/recording_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace ff = fixed_function;

// Does the same work before and after a loss and looks only at what the second round sent to the
// driver. Each test draws or compiles a glyph list, calls loseAndRestore(), repeats the work, then
// counts or searches the recorder's notes by entry name. The first round gives the module objects
// and settings to remember. The settings test replaces the fixture's context too, while the others
// keep theirs across the loss.
class LostDriver : public RecordedContext {
protected:
    void SetUp() override {
        RecordedContext::SetUp();
        ff::glViewport(0, 0, 16, 16);
        // glDrawPixels and glBitmap draw at the raster position. With the initial matrices this
        // point lands at (8, 8), the middle of the viewport, which therefore has to be set first.
        ff::glRasterPos4f(0, 0, 0, 1);
    }
    // The driver's context lost and given back, as the page hands it over
    // again: its objects and settings are gone.
    static void loseAndRestore() {
        ff::forgetDriverObjects();
        // Emptied last, so the counts a test takes start at zero with the first call after the
        // loss.
        recording_driver::forget();
    }
    static std::vector<recording_driver::Call> callsOf(const std::string& name) {
        std::vector<recording_driver::Call> found;
        for (const auto& call : recording_driver::calls())
            if (call.name == name) found.push_back(call);
        return found;
    }
    static long count(const std::string& name) { return static_cast<long>(callsOf(name).size()); }
    // The index of the first call of that name, or -1.
    static long firstOf(const std::string& name) {
        const auto& calls = recording_driver::calls();
        const auto found =
            std::find_if(calls.begin(), calls.end(), [&](const auto& call) { return call.name == name; });
        return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
    }
    static void triangle() {
        ff::glBegin(es3::TRIANGLES);
        ff::glVertex4f(-1, -1, 0, 1);
        ff::glVertex4f(1, -1, 0, 1);
        ff::glVertex4f(0, 1, 0, 1);
        ff::glEnd();
    }
    static void glyphList(GLuint list) {
        static const GLubyte bits[8] = {0xff, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xff};
        ff::glNewList(list, GL_COMPILE);
        ff::glBitmap(8, 8, 0, 0, 8, 0, bits);
        ff::glEndList();
    }
};

// Each run of the page makes its contexts anew, with the same settings.
TEST_F(LostDriver, TheSettingsTheLostContextHadAreSentAgain) {
    const auto run = [this] {
        // The context is unbound before it is destroyed, and the member takes the new one, so
        // TearDown() frees the context of the last run.
        ff::makeCurrent(nullptr, 0, 0, 0);
        ff::destroyContext(context);
        context = ff::createContext();
        ff::makeCurrent(context, 0, 16, 16);
        ff::glEnable(es3::BLEND);
        ff::glBlendFunc(es3::ONE, es3::ONE);
        ff::glClearColor(0.5f, 0.25f, 0, 1);
        triangle();
    };
    run();
    loseAndRestore();
    run();
    const auto enables = callsOf("glEnable");
    EXPECT_TRUE(std::any_of(enables.begin(), enables.end(), [](const auto& call) {
        return call.arguments == std::vector<long long>{es3::BLEND};
    })) << "blending, which the lost context had on, held back";
    EXPECT_TRUE(recording_driver::called("glBlendFunc")) << "the blend function the lost context had, held back";
    // Only the name is checked: the recorder cuts arguments to whole numbers, so 0.5 and 0.25
    // would both be noted as 0.
    EXPECT_TRUE(recording_driver::called("glClearColor")) << "the clear colour the lost context had, held back";
    EXPECT_TRUE(recording_driver::called("glUseProgram")) << "the program of the lost context taken as current";
}

TEST_F(LostDriver, ADrawMakesTheVertexArrayAndTheRingAnewAndItsProgramsWithTheirVertexStage) {
    triangle();
    loseAndRestore();
    triangle();
    EXPECT_EQ(count("glGenVertexArrays"), 1);
    EXPECT_EQ(count("glGenBuffers"), 1);
    const long allocated = firstOf("glBufferData");
    // firstOf() gives -1 for a call not made, and -1 would pass the comparison below. A missing
    // upload fails there, since no index from 0 up is less than -1.
    ASSERT_GE(allocated, 0) << "the new buffer is filled without ever being allocated";
    EXPECT_LT(allocated, firstOf("glBufferSubData"));
    EXPECT_GE(count("glCreateProgram"), 1) << "a program of the lost context used";
    const auto shaders = callsOf("glCreateShader");
    EXPECT_TRUE(std::any_of(shaders.begin(), shaders.end(), [](const auto& call) {
        return call.arguments == std::vector<long long>{es3::VERTEX_SHADER};
    })) << "the lost context's vertex stage attached";
}

TEST_F(LostDriver, PixelRectanglesAndBitmapsGetNewProgramsAndANewScratchTexture) {
    const GLubyte pixels[4 * 4 * 4] = {};
    ff::glDrawPixels(4, 4, es3::RGBA, GL_UNSIGNED_BYTE, pixels);
    loseAndRestore();
    ff::glDrawPixels(4, 4, es3::RGBA, GL_UNSIGNED_BYTE, pixels);
    EXPECT_EQ(count("glGenTextures"), 1) << "the lost scratch texture filled";
    // Both rounds draw the same size, so a module that still remembered the lost 4 x 4 image would
    // send only a sub-image.
    EXPECT_EQ(count("glTexImage2D"), 1) << "the new scratch texture filled in place without an image";
    EXPECT_EQ(count("glTexSubImage2D"), 0);
    EXPECT_EQ(count("glDeleteTextures"), 0) << "a name of the lost context deleted";
    EXPECT_GE(count("glCreateProgram"), 2) << "the lost pixel programs used";
}

TEST_F(LostDriver, AGlyphListMadeAfterwardsGoesIntoANewAtlasAndTheLostOneIsNotDeleted) {
    // Reserves two consecutive names: the first list is compiled before the loss, the second after
    // it.
    const GLuint lists = ff::glGenLists(2);
    glyphList(lists);
    loseAndRestore();
    glyphList(lists + 1);
    EXPECT_EQ(count("glGenTextures"), 1) << "the glyph placed in the lost context's atlas";
    recording_driver::forget();
    ff::glDeleteLists(lists, 2);
    // Two lists went into two atlases, yet one deletion is expected: 2 would include the lost
    // atlas, 0 would leave the new one.
    EXPECT_EQ(count("glDeleteTextures"), 1) << "the lost context's atlas deleted by its name, or the new one kept";
}

}  // namespace
