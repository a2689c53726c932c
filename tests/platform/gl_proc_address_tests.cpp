/*
 * Checks which function pointers wglGetProcAddress hands out, and that the extension strings agree
 * with them. A name may be answered by the layer itself, by the combiner emulation or by the
 * driver, and the tests tell these apart by comparing addresses with each source. Hiding an
 * extension through the seams must take its functions away at the next lookup, while core
 * functions and those of other extensions remain. The lookups depend on a current context, which
 * the fixture provides and one test releases on purpose.
 */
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
// Checked at build time because load() converts pointers with a cast that accepts any signature,
// so a wrong parameter type would otherwise show up only when the function is called.
static_assert(std::is_same<decltype(&wglGetPixelFormatAttribivARB), PFNWGLGETPIXELFORMATATTRIBIVARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglGetPixelFormatAttribfvARB), PFNWGLGETPIXELFORMATATTRIBFVARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglChoosePixelFormatARB), PFNWGLCHOOSEPIXELFORMATARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglCreatePbufferARB), PFNWGLCREATEPBUFFERARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglGetPbufferDCARB), PFNWGLGETPBUFFERDCARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglReleasePbufferDCARB), PFNWGLRELEASEPBUFFERDCARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglDestroyPbufferARB), PFNWGLDESTROYPBUFFERARBPROC>::value, "");
static_assert(std::is_same<decltype(&wglQueryPbufferARB), PFNWGLQUERYPBUFFERARBPROC>::value, "");

// The full set for the tests that check every WGL name. A function added to the layer must be
// added here too, or they pass without looking at it.
const char* const allWglFunctions[] = {
    "wglGetExtensionsStringARB", "wglGetPixelFormatAttribivARB", "wglGetPixelFormatAttribfvARB",
    "wglChoosePixelFormatARB",   "wglCreatePbufferARB",          "wglGetPbufferDCARB",
    "wglReleasePbufferDCARB",    "wglDestroyPbufferARB",         "wglQueryPbufferARB",
};

// Looks a name up and gives it the type the caller states, unchecked; a null answer stays null.
// The step through void (*)() is the usual way to keep compilers from warning about a cast between
// unlike function types.
template <typename Function>
Function load(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

class ProcAddress : public gltest::CurrentContextTest {};

TEST_F(ProcAddress, GivesTheLayersWglFunctions) {
    // Equal addresses show that a looked-up function and a directly linked one are the same code,
    // so testing either covers both.
    EXPECT_EQ(load<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB"), &wglGetExtensionsStringARB);
    EXPECT_EQ(load<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB"), &wglChoosePixelFormatARB);
    EXPECT_EQ(load<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB"), &wglGetPixelFormatAttribivARB);
    EXPECT_EQ(load<PFNWGLGETPIXELFORMATATTRIBFVARBPROC>("wglGetPixelFormatAttribfvARB"), &wglGetPixelFormatAttribfvARB);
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
        // The first check names the expected source, and the second makes sure that this source
        // does not simply pass on the driver's pointer.
        EXPECT_EQ(wglGetProcAddress(name), layerGL::laterFunction(name)) << name;
        EXPECT_NE(wglGetProcAddress(name), realgl::procAddress(name)) << name;
    }
    // The combiner entry points have a source of their own, the emulation, and not the table of
    // later draws.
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
    // Unit 1 is chosen because unit 0 is the initial state: a function that did nothing would
    // leave 0 and be caught by the query below.
    activeTexture(GL_TEXTURE1_ARB);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE1_ARB);
}

TEST_F(ProcAddress, GivesNothingAWglDoesNotHave) {
    // A null name gets a null answer like any unknown one.
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglSwapIntervalEXT"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglGetExtensionsStringEXT"), nullptr);
    // GLX names also begin with "gl", so a lookup that passed everything with that prefix to the
    // driver would give them away.
    EXPECT_EQ(wglGetProcAddress("glXCreatePbuffer"), nullptr);
    EXPECT_EQ(wglGetProcAddress("glXGetProcAddressARB"), nullptr);
}

// As Windows answers: a program probing for an extension the driver lacks
// learns that it is not there.
TEST_F(ProcAddress, GivesNothingTheDriverDoesNotOffer) {
    // glXGetProcAddress may return a pointer even for a function that is not supported, so the
    // layer cannot take a non-null pointer as proof. Several names here are close to real ones,
    // such as glMultiTexCoord5fARB, to show that the whole name counts.
    for (const char* name : {"glProgramParameter4fNV", "glGetProgramParameterfvNV", "glNoSuchFunction",
                             "glNoSuchFunctionARB", "glMultiTexCoord5fARB", "glMultiTexCoord2xARB", ""}) {
        EXPECT_EQ(wglGetProcAddress(name), nullptr) << name;
    }
    // The counterpart: real names of the same families, and two core functions without a suffix,
    // must still be found.
    for (const char* name : {"glMultiTexCoord1dARB", "glMultiTexCoord4svARB", "glClientActiveTextureARB",
                             "glCreateShader", "glUseProgram"}) {
        EXPECT_NE(wglGetProcAddress(name), nullptr) << name;
    }
}

TEST_F(ProcAddress, GivesNothingOfAHiddenOpenGLExtension) {
    // Hidden while the context is already current, so the lookup must heed the seam at each call.
    seams::hideExtension("GL_ARB_multitexture");
    EXPECT_EQ(wglGetProcAddress("glActiveTextureARB"), nullptr);
    EXPECT_EQ(wglGetProcAddress("glMultiTexCoord2fARB"), nullptr);
    // Hiding one extension must not take functions away from another.
    EXPECT_NE(wglGetProcAddress("glBlendEquationEXT"), nullptr);
}

TEST_F(ProcAddress, GivesNothingWhileNoContextIsCurrent) {
    // Undoes the fixture's binding; the context itself still exists, so what changes the answers
    // below is only that it is no longer current.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    // Even the layer's own functions, which need nothing from the driver, are withheld then.
    for (const char* name : allWglFunctions) EXPECT_EQ(wglGetProcAddress(name), nullptr) << name;
    EXPECT_EQ(wglGetProcAddress("glActiveTextureARB"), nullptr);
}

TEST_F(ProcAddress, TheExtensionStringNamesTheThreeExtensions) {
    // An exact comparison: the order, the single spaces and the absence of a trailing space are
    // all fixed.
    EXPECT_STREQ(wglGetExtensionsStringARB(&surface.dc),
                 "WGL_ARB_extensions_string WGL_ARB_pbuffer WGL_ARB_pixel_format");
    EXPECT_EQ(wglGetExtensionsStringARB(nullptr), nullptr);
}

// One WGL extension to hide, and what must be left afterwards.
struct Hidden {
    const char* extension;
    // The complete string that remains, without a gap where the hidden name stood.
    const char* visible;
    // The functions that must vanish. Those in allWglFunctions but not here must still be found.
    std::vector<const char*> goneFunctions;
};

class HiddenExtension : public ProcAddress, public ::testing::WithParamInterface<Hidden> {};

TEST_P(HiddenExtension, LeavesTheStringAndItsFunctionsGone) {
    const Hidden& hidden = GetParam();
    seams::hideExtension(hidden.extension);
    // Called directly and not through a lookup, so it still answers when WGL_ARB_extensions_string
    // itself is hidden and its address can no longer be looked up.
    EXPECT_STREQ(wglGetExtensionsStringARB(&surface.dc), hidden.visible);
    for (const char* name : allWglFunctions) {
        bool gone = false;
        // Compares the text, as equal string literals need not share an address.
        for (const char* goneName : hidden.goneFunctions) gone = gone || std::string(goneName) == name;
        // Checks both directions at once: with WGL_ARB_pbuffer hidden, wglCreatePbufferARB must be
        // null and wglChoosePixelFormatARB must not.
        EXPECT_EQ(wglGetProcAddress(name) == nullptr, gone) << name;
    }
}

// The test names drop the 8 characters of "WGL_ARB_", so the first row is called pbuffer.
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

// Reads the driver's string through realgl and not through the layer. The spaces added at both
// ends allow a search for whole names only; without them GL_EXT_texture would be found inside
// GL_EXT_texture3D. A context must be current, because glGetString returns null without one and a
// string cannot be built from that.
bool driverLists(const char* extension) {
    const std::string names =
        std::string(" ") + reinterpret_cast<const char*>(realgl::glGetString(GL_EXTENSIONS)) + " ";
    return names.find(std::string(" ") + extension + " ") != std::string::npos;
}

// One function with the extension that brings it. The function name also becomes the test name, so
// it can appear in one row only.
struct ExtensionFunction {
    const char* function;
    const char* extension;
    const char* alsoDefinedBy = nullptr;  // another extension that defines it, hidden too
};

class ExtensionFunctions : public ProcAddress, public ::testing::WithParamInterface<ExtensionFunction> {};

// Any function of an extension the driver lists, as Windows hands them out:
// a program that checked the extension string and calls the pointer runs.
TEST_P(ExtensionFunctions, AreGivenWhereTheDriverListsTheExtensionAndNotWhereItIsHidden) {
    const ExtensionFunction& row = GetParam();
    // A driver without the extension fails the row here, with a message that says so, instead of
    // failing the lookups below.
    ASSERT_TRUE(driverLists(row.extension)) << row.extension << " is not the driver's here";
    EXPECT_NE(wglGetProcAddress(row.function), nullptr) << row.function;
    // The driver's own pointer, so calls reach it without passing through the layer.
    EXPECT_EQ(wglGetProcAddress(row.function), realgl::procAddress(row.function)) << row.function;
    seams::hideExtension(row.extension);
    // A function that two extensions define stays as long as one of them is visible. With
    // GL_ARB_vertex_program hidden, glProgramStringARB is still given if the driver lists
    // GL_ARB_fragment_program, and goes only once that is hidden too.
    if (row.alsoDefinedBy) {
        EXPECT_EQ(wglGetProcAddress(row.function) != nullptr, driverLists(row.alsoDefinedBy)) << row.function;
        seams::hideExtension(row.alsoDefinedBy);
    }
    EXPECT_EQ(wglGetProcAddress(row.function), nullptr) << row.function << " with " << row.extension << " hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Listed, ExtensionFunctions,
    ::testing::Values(ExtensionFunction{"glSecondaryColor3ubEXT", "GL_EXT_secondary_color"},
                      ExtensionFunction{"glSecondaryColor3fEXT", "GL_EXT_secondary_color"},
                      ExtensionFunction{"glLockArraysEXT", "GL_EXT_compiled_vertex_array"},
                      ExtensionFunction{"glFogCoordfEXT", "GL_EXT_fog_coord"},
                      ExtensionFunction{"glBindBufferARB", "GL_ARB_vertex_buffer_object"},
                      ExtensionFunction{"glProgramStringARB", "GL_ARB_vertex_program", "GL_ARB_fragment_program"},
                      ExtensionFunction{"glCompressedTexImage2DARB", "GL_ARB_texture_compression"},
                      ExtensionFunction{"glTexImage3DEXT", "GL_EXT_texture3D"},
                      ExtensionFunction{"glPointParameterfARB", "GL_ARB_point_parameters"}),
    [](const ::testing::TestParamInfo<ExtensionFunction>& info) { return std::string(info.param.function); });

// A core function is the version's, whatever the extension string says.
TEST_F(ProcAddress, GivesCoreFunctionsOfTheContextsVersionWithTheirExtensionHidden) {
    // The suffixed name belongs to the extension and goes with it, while glBindBuffer has been
    // core since OpenGL 1.5 and stays.
    seams::hideExtension("GL_ARB_vertex_buffer_object");
    EXPECT_EQ(wglGetProcAddress("glBindBufferARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glBindBuffer"), nullptr);
    seams::hideExtension("GL_EXT_multi_draw_arrays");
    EXPECT_EQ(wglGetProcAddress("glMultiDrawArraysEXT"), nullptr);
    // The core draw must not only stay but still be the layer's own, as it is with nothing hidden.
    EXPECT_EQ(wglGetProcAddress("glMultiDrawArrays"), layerGL::laterFunction("glMultiDrawArrays"));
}

TEST_F(ProcAddress, GivesNothingOfAnExtensionTheDriverDoesNotList) {
    // A precondition: on a driver that does list GL_NV_fence the null answers below would be wrong
    // to expect.
    ASSERT_FALSE(driverLists("GL_NV_fence"));
    EXPECT_EQ(wglGetProcAddress("glGenFencesNV"), nullptr);
    EXPECT_EQ(wglGetProcAddress("glSetFenceNV"), nullptr);
}

// glGetStringi numbers both combiner extensions after the driver's, as
// glGetString names them after its string (OpenGL 3.0 contexts).
TEST_F(ProcAddress, ListsTheCombinersByIndexAfterTheDriversExtensions) {
    using GetStringi = const GLubyte*(APIENTRY*)(GLenum, GLuint);
    const auto getStringi = load<GetStringi>("glGetStringi");
    ASSERT_NE(getStringi, nullptr);
    // Fetched past the layer, as the reference for the names that must come through unchanged.
    const auto driverGetStringi =
        reinterpret_cast<GetStringi>(reinterpret_cast<void (*)()>(realgl::procAddress("glGetStringi")));
    GLint driverCount = 0;
    realgl::glGetIntegerv(0x821D, &driverCount);  // GL_NUM_EXTENSIONS
    GLint count = 0;
    glGetIntegerv(0x821D, &count);
    // The two extra entries are the combiner extensions, which the driver's own count does not
    // include.
    ASSERT_EQ(count, driverCount + 2);
    GLfloat floatCount = 0;
    // The same count asked for as a float must include the two extras as well; a number this small
    // is exact in a float.
    glGetFloatv(0x821D, &floatCount);
    EXPECT_EQ(floatCount, static_cast<GLfloat>(count));
    // The driver's names keep their indices, so the layer's two can only follow them: with 200
    // driver extensions they are 200 and 201, and 202 is out of range.
    for (GLint i = 0; i < driverCount; ++i) {
        EXPECT_STREQ(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, i)),
                     reinterpret_cast<const char*>(driverGetStringi(GL_EXTENSIONS, i)));
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, driverCount)), "GL_NV_register_combiners");
    EXPECT_STREQ(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, driverCount + 1)),
                 "GL_NV_register_combiners2");
    // Shows that no valid index raised an error, so the one read at the end comes from the index
    // past the last.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The first index out of range by the layer's count, not the driver's, must give null and
    // GL_INVALID_VALUE, as OpenGL itself answers.
    EXPECT_EQ(getStringi(GL_EXTENSIONS, count), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_VALUE));
}
