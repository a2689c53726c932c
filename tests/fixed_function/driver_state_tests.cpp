// The module sends the driver no setting it has already, and every one it
// has not: driven natively over a driver table that notes its calls.
#include "fixed_function/fixed_function.h"
#include "fixed_function/legacy_names.h"
#include "tests/fixed_function/recorded_context.h"
#include "tests/fixed_function/recording_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace ff = fixed_function;

// Calls the entries of the module's driver table and checks which of them get through to the
// recording driver beneath. The table holds back a value that is already set and puts off the
// active unit and the program until a call depends on them. DriverState clears the record after
// the context is set up, and its count and sent read that record. Most tests use the table
// directly; the last one goes through the module's OpenGL calls.
const es3::DriverEntryPoints& driverTable() { return ff::driver(); }

class DriverState : public RecordedContext {
protected:
    void SetUp() override {
        RecordedContext::SetUp();
        // Setting up the context may send calls of its own, which would otherwise be counted. Only
        // the record is cleared: values the module believes are set stay so.
        recording_driver::forget();
    }
    static const es3::DriverEntryPoints& gl() { return driverTable(); }
    // How many calls of these names (one, or several between spaces).
    static long count(const std::string& names) {
        const auto& calls = recording_driver::calls();
        return std::count_if(calls.begin(), calls.end(), [&](const auto& call) {
            // The spaces make whole names match: without them a glClear call would be found inside
            // "glClearColor".
            return (" " + names + " ").find(" " + call.name + " ") != std::string::npos;
        });
    }
    // The names of the calls that reached the driver, in order.
    static std::vector<std::string> sent() {
        std::vector<std::string> names;
        for (const auto& call : recording_driver::calls()) names.push_back(call.name);
        return names;
    }
};

// The first value must differ from what is set after SetUp, or the first call sends nothing and
// the expected count of 1 fails. Where OpenGL's initial value is used at all, it is therefore the
// second one, as with LESS for the depth function.
struct Setting {
    const char* entry;
    std::function<void(int)> set;  // sets the first or the second value
};

class EachSetting : public DriverState, public ::testing::WithParamInterface<Setting> {};

TEST_P(EachSetting, TheSameValueTwiceReachesTheDriverOnceAndAnotherOneAgain) {
    GetParam().set(0);
    GetParam().set(0);
    EXPECT_EQ(count(GetParam().entry), 1) << "the value sent again";
    GetParam().set(1);
    EXPECT_EQ(count(GetParam().entry), 2) << "a new value held back";
    // Going back to the first value shows that the comparison is with the latest value sent, not
    // with any value sent before.
    GetParam().set(0);
    EXPECT_EQ(count(GetParam().entry), 3) << "the first value, set again after the second, held back";
}

// Several rows change a single argument, such as the width of the viewport or the alpha of the
// colour mask, so a comparison that left that argument out would fail. Blending is switched by two
// entries, so their calls are counted together.
INSTANTIATE_TEST_SUITE_P(
    Settings, EachSetting,
    ::testing::Values(
        Setting{"glEnable glDisable",
                [](int v) { v ? driverTable().disable(es3::BLEND) : driverTable().enable(es3::BLEND); }},
        Setting{"glBlendFunc", [](int v) { driverTable().blendFunc(es3::ONE, v ? es3::ONE : es3::SRC_COLOR); }},
        Setting{"glBlendEquation",
                [](int v) { driverTable().blendEquation(v ? es3::FUNC_ADD : es3::FUNC_REVERSE_SUBTRACT); }},
        Setting{"glViewport", [](int v) { driverTable().viewport(0, 0, 8 + v, 8); }},
        Setting{"glScissor", [](int v) { driverTable().scissor(v, 0, 8, 8); }},
        Setting{"glClearColor", [](int v) { driverTable().clearColor(0.5f, 0, static_cast<float>(v), 1); }},
        Setting{"glColorMask", [](int v) { driverTable().colorMask(1, 1, 1, static_cast<GLboolean>(v)); }},
        Setting{"glDepthFunc", [](int v) { driverTable().depthFunc(v ? es3::LESS : es3::ALWAYS); }},
        Setting{"glDepthMask", [](int v) { driverTable().depthMask(static_cast<GLboolean>(v)); }},
        Setting{"glCullFace", [](int v) { driverTable().cullFace(v ? es3::BACK : es3::FRONT); }},
        Setting{"glFrontFace", [](int v) { driverTable().frontFace(v ? es3::CCW : es3::CW); }},
        Setting{"glBindFramebuffer", [](int v) { driverTable().bindFramebuffer(es3::FRAMEBUFFER, 7 + v); }},
        Setting{"glBindTexture", [](int v) { driverTable().bindTexture(GL_TEXTURE_2D, 7 + v); }},
        Setting{"glPixelStorei", [](int v) { driverTable().pixelStorei(es3::UNPACK_ALIGNMENT, v ? 4 : 1); }}),
    [](const ::testing::TestParamInfo<Setting>& info) {
        const std::string entry = info.param.entry;
        // A test name may not contain spaces, so only the first entry is used. With a single name,
        // find returns npos and substr keeps all of it.
        return entry.substr(0, entry.find(' '));
    });

TEST_F(DriverState, TheActiveUnitIsSentOnlyWithACallThatWorksOnIt) {
    gl().activeTexture(es3::TEXTURE0 + 1);
    // Replaces unit 1 before anything needed it, so unit 1 is never sent: the one glActiveTexture
    // below carries unit 2.
    gl().activeTexture(es3::TEXTURE0 + 2);
    EXPECT_EQ(count("glActiveTexture"), 0);
    gl().texParameteri(GL_TEXTURE_2D, es3::TEXTURE_MIN_FILTER, es3::NEAREST);
    EXPECT_EQ(sent(), (std::vector<std::string>{"glActiveTexture", "glTexParameteri"}));
    ASSERT_EQ(recording_driver::calls()[0].arguments, std::vector<long long>{es3::TEXTURE0 + 2});
    recording_driver::forget();
    gl().activeTexture(es3::TEXTURE0 + 1);
    gl().bindTexture(GL_TEXTURE_2D, 9);
    EXPECT_EQ(sent(), (std::vector<std::string>{"glActiveTexture", "glBindTexture"}));
}

// The texture is the same on both units, so a single remembered binding for all units would
// wrongly drop the second call.
TEST_F(DriverState, EachUnitKeepsItsOwnBinding) {
    gl().activeTexture(es3::TEXTURE0 + 1);
    gl().bindTexture(GL_TEXTURE_2D, 9);
    gl().activeTexture(es3::TEXTURE0);
    gl().bindTexture(GL_TEXTURE_2D, 9);
    EXPECT_EQ(count("glBindTexture"), 2) << "unit 0's binding taken for unit 1's";
}

// OpenGL puts a deleted texture's binding back to 0, and the name can be used again. The
// remembered binding has to go with it, or the second bind would be held back and draws would
// sample nothing.
TEST_F(DriverState, ATextureDeletedWhileBoundIsBoundAgain) {
    gl().bindTexture(GL_TEXTURE_2D, 9);
    const GLuint name = 9;
    gl().deleteTextures(1, &name);
    gl().bindTexture(GL_TEXTURE_2D, 9);
    EXPECT_EQ(count("glBindTexture"), 2);
}

TEST_F(DriverState, TheProgramIsSentWithTheDrawThatNeedsIt) {
    gl().useProgram(5);
    // Program 5 is replaced before a draw, so only 6 goes out, just ahead of the draw.
    gl().useProgram(6);
    EXPECT_EQ(count("glUseProgram"), 0);
    gl().drawArrays(es3::TRIANGLES, 0, 3);
    EXPECT_EQ(sent(), (std::vector<std::string>{"glUseProgram", "glDrawArrays"}));
    EXPECT_EQ(recording_driver::calls()[0].arguments, std::vector<long long>{6});
    gl().useProgram(6);
    gl().drawArrays(es3::TRIANGLES, 0, 3);
    EXPECT_EQ(count("glUseProgram"), 1);
}

TEST_F(DriverState, AUniformIsSentOncePerValueAndAgainAfterALink) {
    gl().useProgram(5);
    gl().uniform1f(3, 0.5f);
    // glUniform1f writes to the driver's current program, so a program put off until now has to be
    // sent first.
    EXPECT_EQ(sent(), (std::vector<std::string>{"glUseProgram", "glUniform1f"})) << "set on the wrong program";
    gl().uniform1f(3, 0.5f);
    EXPECT_EQ(count("glUniform1f"), 1);
    gl().useProgram(6);
    // Location and value are the same as before, but uniforms belong to a program, so the memory
    // is kept for each program.
    gl().uniform1f(3, 0.5f);
    EXPECT_EQ(count("glUniform1f"), 2) << "another program's uniform taken for this one's";
    gl().useProgram(5);
    // Linking sets the program's uniforms back to zero, so the remembered 0.5 no longer holds and
    // must be sent again.
    gl().linkProgram(5);
    gl().uniform1f(3, 0.5f);
    EXPECT_EQ(count("glUniform1f"), 3) << "a link resets uniforms";
    const GLfloat matrix[16] = {1};
    gl().uniformMatrix4fv(4, 1, 0, matrix);
    gl().uniformMatrix4fv(4, 1, 0, matrix);
    EXPECT_EQ(count("glUniformMatrix4fv"), 1);
}

// A frame's text and pixel rectangles are drawn from a unit of their own:
// drawn again, they send no binding, and unit 0 keeps the caller's texture.
TEST_F(DriverState, ImagesDrawnAgainSendNoBindingAndLeaveUnitZeroAlone) {
    static const GLubyte bits[2] = {0xff, 0x81};
    const GLuint glyphs = ff::glGenLists(2);
    for (GLuint list = glyphs; list < glyphs + 2; ++list) {
        ff::glNewList(list, GL_COMPILE);
        ff::glBitmap(8, 2, 0, 0, 8, 0, bits);
        ff::glEndList();
    }
    const GLuint names[2] = {glyphs, glyphs + 1};
    static const GLubyte fuel[4] = {1, 2, 3, 4};
    const auto frame = [&] {
        ff::glViewport(0, 0, 16, 16);
        ff::glRasterPos4f(-1, -1, 0, 1);
        ff::glCallLists(2, names);
        // The two glyphs have moved the raster position 16 pixels to the right, 8 each, so it is
        // set again for the pixel rectangle.
        ff::glRasterPos4f(-1, -1, 0, 1);
        ff::glDrawPixels(4, 1, GL_ALPHA, GL_UNSIGNED_BYTE, fuel);
    };
    GLuint texture = 0;
    ff::glGenTextures(1, &texture);
    ff::glBindTexture(GL_TEXTURE_2D, texture);
    // The first frame may create and bind the images' textures; only the second is measured.
    frame();
    recording_driver::forget();
    frame();
    EXPECT_EQ(count("glBindTexture"), 0) << "the images bound again, or unit 0's texture";
    // Two glyphs and one rectangle take two draws, so the text's glyphs share one.
    EXPECT_EQ(count("glDrawArrays"), 2);
    recording_driver::forget();
    gl().activeTexture(es3::TEXTURE0);
    // Sends nothing only if the module still holds this texture as unit 0's binding after the
    // images were drawn.
    gl().bindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(count("glBindTexture"), 0) << "unit 0 lost the caller's texture";
}

}  // namespace
