/*
 * Arms one named failure at a time through seams::failCall and checks that the matching GL call
 * reports it and disturbs nothing. Each table row pairs a seam's name with a lambda that makes the
 * call and says whether it failed. The test runs that lambda twice on one Scene, first armed and
 * then after seams::resetAll. The Scene has to be built before arming, because its constructor
 * goes through several of the calls that the rows make fail.
 */
#include "tests/support/gtest_xlib.h"

#include "gl_test_window.h"
#include "platform/linux/seams/seams_control.h"
#include "pbuffer_request.h"
#include "platform/win32_api/wgl_arb.h"

#include <functional>

namespace {

// A window with its format and current context, and a pbuffer with its
// device context: everything a seam's call needs to succeed otherwise.
struct Scene {
    Scene() {
        window.setSystemFormat();
        context = wglCreateContext(&window.dc);
        wglMakeCurrent(&window.dc, context);
        int format = 0;
        UINT count = 0;
        wglChoosePixelFormatARB(&window.dc, programPbufferRequest, nullptr, 1, &format, &count);
        pbufferFormat = format;
        pbuffer = wglCreatePbufferARB(&window.dc, format, 16, 16, nullptr);
        pbufferDC = wglGetPbufferDCARB(pbuffer);
    }
    ~Scene() {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        wglDestroyPbufferARB(pbuffer);
    }

    // Declared first, so it is destroyed last, after the destructor body has given up the context
    // and the pbuffer made on its dc.
    gltest::TestWindow window;
    HGLRC context = nullptr;
    int pbufferFormat = 0;
    HPBUFFERARB pbuffer = nullptr;
    HDC pbufferDC = nullptr;
};

struct Seam {
    const char* name;
    // True when the call gave its failure value.
    std::function<bool(Scene&)> callFailed;
};

const Seam seamsTable[] = {
    {"ChoosePixelFormat",
     [](Scene& scene) {
         const PIXELFORMATDESCRIPTOR request = gltest::systemRequest();
         return ChoosePixelFormat(&scene.window.dc, &request) == 0;
     }},
    {"SetPixelFormat",
     [](Scene&) {
         // The scene's window already has a format, so each run needs a new window whose
         // pixelFormat is still 0.
         gltest::TestWindow fresh(8, 8);
         const bool failed = !fresh.setSystemFormat();
         return failed && fresh.dc.pixelFormat == 0;
     }},
    {"wglCreateContext",
     [](Scene& scene) {
         const HGLRC made = wglCreateContext(&scene.window.dc);
         // The second run succeeds, and the context it makes belongs to nobody else.
         if (made) wglDeleteContext(made);
         return made == nullptr;
     }},
    {"wglMakeCurrent",
     [](Scene& scene) {
         return !wglMakeCurrent(&scene.window.dc, scene.context) && wglGetCurrentContext() == scene.context;
     }},
    {"wglDeleteContext",
     [](Scene& scene) { return !wglDeleteContext(scene.context) && wglGetCurrentContext() == scene.context; }},
    {"wglShareLists",
     [](Scene& scene) {
         gltest::Context other(wglCreateContext(&scene.window.dc));
         return !wglShareLists(scene.context, other.get());
     }},
    {"wglGetCurrentDC", [](Scene&) { return wglGetCurrentDC() == nullptr; }},
    {"wglChoosePixelFormatARB",
     [](Scene& scene) {
         int format = 0;
         UINT count = 0;
         return !wglChoosePixelFormatARB(&scene.window.dc, programPbufferRequest, nullptr, 1, &format, &count);
     }},
    {"wglChoosePixelFormatARB.noMatch",
     [](Scene& scene) {
         int format = 0;
         // Starts at 7 so that a zero afterwards can only have been written by the call.
         UINT count = 7;
         const BOOL result =
             wglChoosePixelFormatARB(&scene.window.dc, programPbufferRequest, nullptr, 1, &format, &count);
         // No match is not an error here: the call returns true and reports zero formats.
         return result && count == 0;
     }},
    {"wglCreatePbufferARB",
     [](Scene& scene) {
         const HPBUFFERARB made = wglCreatePbufferARB(&scene.window.dc, scene.pbufferFormat, 8, 8, nullptr);
         if (made) wglDestroyPbufferARB(made);
         return made == nullptr;
     }},
    {"wglGetPbufferDCARB", [](Scene& scene) { return wglGetPbufferDCARB(scene.pbuffer) == nullptr; }},
    {"wglReleasePbufferDCARB",
     [](Scene& scene) { return wglReleasePbufferDCARB(scene.pbuffer, scene.pbufferDC) == 0; }},
    {"wglDestroyPbufferARB",
     [](Scene& scene) {
         int width = 0;
         // The query shows that the refused pbuffer still works. When the destroy succeeds, &&
         // stops before the handle is used again.
         return !wglDestroyPbufferARB(scene.pbuffer) &&
                wglQueryPbufferARB(scene.pbuffer, WGL_PBUFFER_WIDTH_ARB, &width);
     }},
    {"wglQueryPbufferARB",
     [](Scene& scene) {
         int width = 0;
         return !wglQueryPbufferARB(scene.pbuffer, WGL_PBUFFER_WIDTH_ARB, &width);
     }},
};

class Seams : public ::testing::TestWithParam<Seam> {
protected:
    // Armed seams outlive a test, so they are cleared on both sides of it.
    void SetUp() override { seams::resetAll(); }
    void TearDown() override { seams::resetAll(); }
};

TEST_P(Seams, AFailingCallGivesItsFailureValueAndLeavesThingsAsTheyWere) {
    Scene scene;
    ASSERT_NE(scene.pbufferDC, nullptr);
    seams::failCall(GetParam().name);
    EXPECT_TRUE(GetParam().callFailed(scene));
    // The same call must now succeed, which shows that the armed seam caused the failure and not
    // the scene.
    seams::resetAll();
    EXPECT_FALSE(GetParam().callFailed(scene));
}

INSTANTIATE_TEST_SUITE_P(Calls, Seams, ::testing::ValuesIn(seamsTable), [](const ::testing::TestParamInfo<Seam>& info) {
    // GoogleTest names allow only letters, digits and underscores, so
    // "wglChoosePixelFormatARB.noMatch" becomes "wglChoosePixelFormatARB_noMatch".
    std::string name = info.param.name;
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name;
});

}  // namespace
