#include "tests/support/gtest_xlib.h"

#include "platform/gl_platform.h"
#include "gl/extension_api.h"
#include "current_context_test.h"
#include "emulation/emulation.h"
#include "platform/linux/libgl/later_functions.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/win32_api/wgl_arb.h"

#include <string>
#include <type_traits>

namespace {

// The layer's functions have exactly the types the program calls them by.
static_assert(std::is_same<decltype(&wglGetExtensionsStringARB), PFNWGLGETEXTENSIONSSTRINGARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglGetPixelFormatAttribivARB), PFNWGLGETPIXELFORMATATTRIBIVARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglGetPixelFormatAttribfvARB), PFNWGLGETPIXELFORMATATTRIBFVARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglChoosePixelFormatARB), PFNWGLCHOOSEPIXELFORMATARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglCreatePbufferARB), PFNWGLCREATEPBUFFERARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglGetPbufferDCARB), PFNWGLGETPBUFFERDCARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglReleasePbufferDCARB), PFNWGLRELEASEPBUFFERDCARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglDestroyPbufferARB), PFNWGLDESTROYPBUFFERARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglQueryPbufferARB), PFNWGLQUERYPBUFFERARBPROC>::value, "");

const char* const allWglFunctions[] = {
    "wglGetExtensionsStringARB", "wglGetPixelFormatAttribivARB", "wglGetPixelFormatAttribfvARB",
    "wglChoosePixelFormatARB",   "wglCreatePbufferARB",          "wglGetPbufferDCARB",
    "wglReleasePbufferDCARB",    "wglDestroyPbufferARB",         "wglQueryPbufferARB",
};

template <typename Function>
Function load(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

class ProcAddress : public gltest::CurrentContextTest {};

TEST_F(ProcAddress, GivesTheLayersWglFunctions) {
    EXPECT_EQ(load<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB"), &wglGetExtensionsStringARB);
    EXPECT_EQ(load<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB"), &wglChoosePixelFormatARB);
    EXPECT_EQ(load<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB"),
              &wglGetPixelFormatAttribivARB);
    EXPECT_EQ(load<PFNWGLGETPIXELFORMATATTRIBFVARBPROC>("wglGetPixelFormatAttribfvARB"),
              &wglGetPixelFormatAttribfvARB);
    EXPECT_EQ(load<PFNWGLCREATEPBUFFERARBPROC>("wglCreatePbufferARB"), &wglCreatePbufferARB);
    EXPECT_EQ(load<PFNWGLGETPBUFFERDCARBPROC>("wglGetPbufferDCARB"), &wglGetPbufferDCARB);
    EXPECT_EQ(load<PFNWGLRELEASEPBUFFERDCARBPROC>("wglReleasePbufferDCARB"), &wglReleasePbufferDCARB);
    EXPECT_EQ(load<PFNWGLDESTROYPBUFFERARBPROC>("wglDestroyPbufferARB"), &wglDestroyPbufferARB);
    EXPECT_EQ(load<PFNWGLQUERYPBUFFERARBPROC>("wglQueryPbufferARB"), &wglQueryPbufferARB);
}

// The later draws must bind the combiner program, so they are the layer's.
TEST_F(ProcAddress, GivesTheLayersOwnLaterDrawsAndTheCombinersTwoEntryPoints) {
    for (const char* name : {"glDrawRangeElements", "glDrawRangeElementsEXT", "glMultiDrawArrays",
                             "glMultiDrawArraysEXT", "glMultiDrawElements", "glMultiDrawElementsEXT"}) {
        EXPECT_EQ(wglGetProcAddress(name), layerGL::laterFunction(name)) << name;
        EXPECT_NE(wglGetProcAddress(name), realgl::procAddress(name)) << name;
    }
    EXPECT_EQ(wglGetProcAddress("glCombinerStageParameterfvNV"),
              emulation::procAddress("glCombinerStageParameterfvNV"));
    EXPECT_EQ(wglGetProcAddress("glGetCombinerStageParameterfvNV"),
              emulation::procAddress("glGetCombinerStageParameterfvNV"));
}

TEST_F(ProcAddress, GivesTheDriversOpenGLExtensionFunctions) {
    EXPECT_NE(wglGetProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glMultiTexCoord2fARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glBlendEquationEXT"), nullptr);
    // The loaded function works in the current context.
    auto activeTexture = load<PFNGLACTIVETEXTUREARBPROC>("glActiveTextureARB");
    activeTexture(GL_TEXTURE1_ARB);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE1_ARB);
}

TEST_F(ProcAddress, GivesNothingAWglDoesNotHave) {
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglGetExtensionsStringEXT"), nullptr);
    EXPECT_EQ(wglGetProcAddress("glXCreatePbuffer"), nullptr);
    EXPECT_EQ(wglGetProcAddress("glXGetProcAddressARB"), nullptr);
}

// As Windows answers: a program probing for an extension the driver lacks
// learns that it is not there.
TEST_F(ProcAddress, GivesNothingTheDriverDoesNotOffer) {
    for (const char* name : {"glProgramParameter4fNV", "glGetProgramParameterfvNV", "glNoSuchFunction",
                             "glNoSuchFunctionARB", "glMultiTexCoord5fARB", "glMultiTexCoord2xARB", ""}) {
        EXPECT_EQ(wglGetProcAddress(name), nullptr) << name;
    }
    for (const char* name : {"glMultiTexCoord1dARB", "glMultiTexCoord4svARB", "glClientActiveTextureARB",
                             "glCreateShader", "glUseProgram"}) {
        EXPECT_NE(wglGetProcAddress(name), nullptr) << name;
    }
}

TEST_F(ProcAddress, GivesNothingOfAHiddenOpenGLExtension) {
    seams::hideExtension("GL_ARB_multitexture");
    EXPECT_EQ(wglGetProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_EQ(wglGetProcAddress("glMultiTexCoord2fARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glBlendEquationEXT"), nullptr);
}

TEST_F(ProcAddress, GivesNothingWhileNoContextIsCurrent) {
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    for (const char* name : allWglFunctions) EXPECT_EQ(wglGetProcAddress(name), nullptr) << name;
    EXPECT_EQ(wglGetProcAddress("glActiveTextureARB"), nullptr);
}

TEST_F(ProcAddress, TheExtensionStringNamesTheThreeExtensions) {
    EXPECT_STREQ(wglGetExtensionsStringARB(&surface.dc),
                 "WGL_ARB_extensions_string WGL_ARB_pbuffer WGL_ARB_pixel_format");
    EXPECT_EQ(wglGetExtensionsStringARB(nullptr), nullptr);
}

struct Hidden {
    const char* extension;
    const char* visible;
    std::vector<const char*> goneFunctions;
};

class HiddenExtension : public ProcAddress, public ::testing::WithParamInterface<Hidden> {};

TEST_P(HiddenExtension, LeavesTheStringAndItsFunctionsGone) {
    const Hidden& hidden = GetParam();
    seams::hideExtension(hidden.extension);
    EXPECT_STREQ(wglGetExtensionsStringARB(&surface.dc), hidden.visible);
    for (const char* name : allWglFunctions) {
        bool gone = false;
        for (const char* goneName : hidden.goneFunctions) gone = gone || std::string(goneName) == name;
        EXPECT_EQ(wglGetProcAddress(name) == nullptr, gone) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, HiddenExtension,
    ::testing::Values(
        Hidden{"WGL_ARB_pbuffer",
               "WGL_ARB_extensions_string WGL_ARB_pixel_format",
               {"wglCreatePbufferARB", "wglGetPbufferDCARB", "wglReleasePbufferDCARB", "wglDestroyPbufferARB",
                "wglQueryPbufferARB"}},
        Hidden{"WGL_ARB_pixel_format",
               "WGL_ARB_extensions_string WGL_ARB_pbuffer",
               {"wglGetPixelFormatAttribivARB", "wglGetPixelFormatAttribfvARB", "wglChoosePixelFormatARB"}},
        Hidden{"WGL_ARB_extensions_string", "WGL_ARB_pbuffer WGL_ARB_pixel_format", {"wglGetExtensionsStringARB"}}),
    [](const ::testing::TestParamInfo<Hidden>& info) { return std::string(info.param.extension).substr(8); });

}  // namespace
