/*
 * Exercises the WGL calls that choose and query pixel formats and that create, query, use and
 * destroy pbuffers, against a live window context from the shared fixture. Most pbuffer tests pick
 * a format through one helper, create a small pbuffer, take its device context and check what each
 * call returns. Two go on to render in a second context that shares objects with the window's,
 * reading the result back directly or through a shared texture. The later tests look only at the
 * choice: which formats match a request, which comes first, and which arguments are refused.
 * Refused calls matter as much as successful ones, so many checks expect null, 0 or FALSE.
 */
#include "tests/support/gtest_xlib.h"

#include "current_context_test.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "pbuffer_request.h"
#include "platform/win32_api/wgl_arb.h"

#include <vector>

namespace {

// The integer and float lists end at a zero attribute, so a lone zero is an empty list.
const float noFloatAttributes[] = {0.0f};
const int noPbufferAttributes[] = {0};

// Reads one attribute of the main plane (layer 0). The -1 it starts from is no real bit count, so
// a refused query shows in the result as well as in the failed expectation.
int attributeOf(HDC dc, int format, int attribute) {
    int value = -1;
    EXPECT_TRUE(wglGetPixelFormatAttribivARB(dc, format, 0, 1, &attribute, &value));
    return value;
}

class Pbuffers : public gltest::CurrentContextTest {
protected:
    int chooseSystemFormat() {
        // Stays 0 if the choice finds nothing. The checks here do not stop the test, so a caller
        // then goes on with format 0.
        int format = 0;
        UINT count = 0;
        // With room for one format, the call yields only the best match, and count can be at most
        // 1.
        EXPECT_TRUE(
            wglChoosePixelFormatARB(wglGetCurrentDC(), programPbufferRequest, noFloatAttributes, 1, &format, &count));
        EXPECT_EQ(count, 1u);
        return format;
    }

    // Several tests name their own pbuffer context `context`, which hides the fixture's member;
    // this second name still reaches the window's context there.
    gltest::Context& windowContext = context;
};

TEST_F(Pbuffers, TheProgramsRequestGetsADoubleBufferedFormatThatMeetsIt) {
    const int format = chooseSystemFormat();
    ASSERT_GT(format, 0);
    // The order here fixes the indexes checked below: values[0] answers the first attribute,
    // values[9] the last.
    const int asked[] = {WGL_DRAW_TO_PBUFFER_ARB, WGL_COLOR_BITS_ARB,    WGL_ALPHA_BITS_ARB,     WGL_DEPTH_BITS_ARB,
                         WGL_STENCIL_BITS_ARB,    WGL_DOUBLE_BUFFER_ARB, WGL_SUPPORT_OPENGL_ARB, WGL_PIXEL_TYPE_ARB,
                         WGL_RED_BITS_ARB,        WGL_ACCUM_BITS_ARB};
    int values[10] = {};
    ASSERT_TRUE(wglGetPixelFormatAttribivARB(&surface.dc, format, 0, 10, asked, values));
    EXPECT_EQ(values[0], TRUE);
    EXPECT_EQ(values[1], 32);
    EXPECT_EQ(values[2], 8);
    EXPECT_EQ(values[3], 24);
    EXPECT_EQ(values[4], 8);
    // The request says nothing of double buffering, so this and the checks after it pin what the
    // choice settles by itself: a double-buffered RGBA format with OpenGL support and no
    // accumulation bits.
    EXPECT_EQ(values[5], TRUE);
    EXPECT_EQ(values[6], TRUE);
    EXPECT_EQ(values[7], WGL_TYPE_RGBA_ARB);
    EXPECT_EQ(values[8], 8);
    EXPECT_EQ(values[9], 0);
}

TEST_F(Pbuffers, CreateQueryRenderReadBackAndDestroy) {
    const int format = chooseSystemFormat();
    HPBUFFERARB pbuffer = wglCreatePbufferARB(wglGetCurrentDC(), format, 64, 32, noPbufferAttributes);
    ASSERT_NE(pbuffer, nullptr);
    HDC dc = wglGetPbufferDCARB(pbuffer);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->pixelFormat, format);
    // A pbuffer's device context carries the format it was created with but belongs to no window.
    EXPECT_EQ(dc->window, nullptr);
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    // Sharing is set up while the new context is still empty, before it is made current or owns
    // any object.
    ASSERT_TRUE(wglShareLists(windowContext.get(), context));

    // The starting values differ from the expected ones; lost begins at -1 so that FALSE has to be
    // written by the query.
    int width = 0, height = 0, lost = -1;
    EXPECT_TRUE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_WIDTH_ARB, &width));
    EXPECT_TRUE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_HEIGHT_ARB, &height));
    EXPECT_TRUE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_LOST_ARB, &lost));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(lost, FALSE);
    // WGL_PBUFFER_LARGEST_ARB is accepted when creating a pbuffer but not as a query, and a null
    // result pointer is refused too.
    EXPECT_FALSE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_LARGEST_ARB, &width));
    EXPECT_FALSE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_WIDTH_ARB, nullptr));

    ::testing::internal::CaptureStderr();
    // Standard error is captured from here until the end of the test, so rendering, clean-up and
    // the refused second release and destroy must all print nothing.
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(wglGetCurrentDC(), dc);
    glViewport(0, 0, 64, 32);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    // The new context still has identity matrices, so x from 0 to 1 is the right half: columns 32
    // to 63 turn blue and columns 0 to 31 keep the green of the clear.
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(0.0f, -1.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glEnd();
    glFlush();
    std::vector<GLubyte> pixels(64 * 32 * 4);
    // The format is double-buffered and nothing is swapped; drawing and reading both use the back
    // buffer by default.
    glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Row 16, column 10 starts at byte (16 * 64 + 10) * 4 = 4136, in the green half; column 50 of
    // the same row starts at byte 4296, in the blue half.
    const GLubyte* left = &pixels[(16 * 64 + 10) * 4];
    const GLubyte* right = &pixels[(16 * 64 + 50) * 4];
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[1], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[1], 0);
    EXPECT_EQ(right[2], 255);
    // The window's context takes over first, so that the pbuffer's context and device context are
    // no longer current when they are deleted and released.
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, windowContext.get()));

    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(wglReleasePbufferDCARB(pbuffer, dc), 1);
    EXPECT_EQ(wglReleasePbufferDCARB(pbuffer, dc), 0);  // already released
    EXPECT_TRUE(wglDestroyPbufferARB(pbuffer));
    // A destroyed handle is refused rather than followed, both here and when its device context is
    // asked for.
    EXPECT_FALSE(wglDestroyPbufferARB(pbuffer));
    EXPECT_EQ(wglGetPbufferDCARB(pbuffer), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(Pbuffers, WhatThePbufferCopiesIntoASharedTextureTheWindowSees) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Storage is allocated in the window's context with undefined contents; the pbuffer's context
    // only fills it by the copy.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    HPBUFFERARB pbuffer = wglCreatePbufferARB(wglGetCurrentDC(), chooseSystemFormat(), 64, 32, noPbufferAttributes);
    ASSERT_NE(pbuffer, nullptr);
    HDC dc = wglGetPbufferDCARB(pbuffer);
    gltest::Context context(wglCreateContext(dc));
    ASSERT_TRUE(wglShareLists(windowContext.get(), context.get()));
    ASSERT_TRUE(wglMakeCurrent(dc, context.get()));
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Objects are shared but bindings belong to each context, so the texture is bound again here
    // and once more after switching back.
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 64, 32);
    // The copy has to be complete before another context reads the texture.
    glFinish();

    ASSERT_TRUE(wglMakeCurrent(&surface.dc, windowContext.get()));
    std::vector<GLubyte> texels(64 * 32 * 4, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // An alpha of 0.5 is 127.5 of 255, stored as 128. Bytes 3 and 8191 are the alphas of the first
    // and last texel, so the copy reached both corners.
    EXPECT_EQ(texels[3], 128);
    EXPECT_EQ(texels[texels.size() - 1], 128);
    // The context goes before the device context it was made on, and that before the pbuffer.
    context.reset();
    wglReleasePbufferDCARB(pbuffer, dc);
    EXPECT_TRUE(wglDestroyPbufferARB(pbuffer));
}

TEST_F(Pbuffers, DestroyingThePbufferThatIsCurrentReleasesItsContext) {
    // A null attribute list is accepted and asks for nothing special.
    HPBUFFERARB pbuffer = wglCreatePbufferARB(&surface.dc, chooseSystemFormat(), 8, 8, nullptr);
    ASSERT_NE(pbuffer, nullptr);
    HDC dc = wglGetPbufferDCARB(pbuffer);
    gltest::Context context(wglCreateContext(dc));
    ASSERT_TRUE(wglMakeCurrent(dc, context.get()));
    // Destroyed while still current and with its device context unreleased: the call succeeds and
    // leaves the thread with neither a context nor a device context.
    EXPECT_TRUE(wglDestroyPbufferARB(pbuffer));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
}

TEST_F(Pbuffers, ADestroyedPbufferStaysRefusedAfterANewOneIsMade) {
    HPBUFFERARB destroyed = wglCreatePbufferARB(&surface.dc, chooseSystemFormat(), 8, 8, nullptr);
    ASSERT_NE(destroyed, nullptr);
    HDC destroyedDC = wglGetPbufferDCARB(destroyed);
    ASSERT_TRUE(wglDestroyPbufferARB(destroyed));
    HPBUFFERARB made = wglCreatePbufferARB(&surface.dc, chooseSystemFormat(), 8, 8, nullptr);
    ASSERT_NE(made, nullptr);
    // The new handle must differ from the old one; were the value reused, the stale handle would
    // name the new pbuffer and the refusals below could not hold.
    EXPECT_NE(made, destroyed);
    EXPECT_EQ(wglGetPbufferDCARB(destroyed), nullptr);
    EXPECT_EQ(wglReleasePbufferDCARB(destroyed, destroyedDC), 0);
    EXPECT_FALSE(wglDestroyPbufferARB(destroyed));
    // The same goes for device contexts: the new pbuffer does not hand out the destroyed one's.
    EXPECT_NE(wglGetPbufferDCARB(made), destroyedDC);
    EXPECT_TRUE(wglDestroyPbufferARB(made));
}

TEST_F(Pbuffers, SizesBeyondTheFormatsLimitNeedLargest) {
    const int format = chooseSystemFormat();
    const int maxWidth = attributeOf(&surface.dc, format, WGL_MAX_PBUFFER_WIDTH_ARB);
    const int maxHeight = attributeOf(&surface.dc, format, WGL_MAX_PBUFFER_HEIGHT_ARB);
    ASSERT_GT(maxWidth, 0);
    ASSERT_GT(maxHeight, 0);
    // One pixel over the width limit is refused outright when the largest possible size was not
    // asked for.
    EXPECT_EQ(wglCreatePbufferARB(&surface.dc, format, maxWidth + 1, 4, noPbufferAttributes), nullptr);
    const int largest[] = {WGL_PBUFFER_LARGEST_ARB, 1, 0};
    HPBUFFERARB pbuffer = wglCreatePbufferARB(&surface.dc, format, maxWidth + 1, 4, largest);
    ASSERT_NE(pbuffer, nullptr);
    int width = 0, height = 0;
    EXPECT_TRUE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_WIDTH_ARB, &width));
    EXPECT_TRUE(wglQueryPbufferARB(pbuffer, WGL_PBUFFER_HEIGHT_ARB, &height));
    // With WGL_PBUFFER_LARGEST_ARB the width may shrink to fit the limit, while the height of 4,
    // already within its own, is kept.
    EXPECT_LE(width, maxWidth);
    EXPECT_GT(width, 0);
    EXPECT_EQ(height, 4);
    EXPECT_TRUE(wglDestroyPbufferARB(pbuffer));
}

TEST_F(Pbuffers, BadArgumentsCreateNothing) {
    const int format = chooseSystemFormat();
    // A valid attribute for choosing a format, but not one that pbuffer creation takes.
    const int unknown[] = {WGL_COLOR_BITS_ARB, 32, 0};
    EXPECT_EQ(wglCreatePbufferARB(&surface.dc, format, 64, 32, unknown), nullptr);
    EXPECT_EQ(wglCreatePbufferARB(&surface.dc, 0, 64, 32, nullptr), nullptr);
    // Format numbers start at 1, so 0 and the table's size plus one lie just outside its two ends.
    EXPECT_EQ(wglCreatePbufferARB(&surface.dc, int(pixelFormats::all().size()) + 1, 64, 32, nullptr), nullptr);
    EXPECT_EQ(wglCreatePbufferARB(&surface.dc, format, 0, 32, nullptr), nullptr);
    EXPECT_EQ(wglCreatePbufferARB(&surface.dc, format, 64, -1, nullptr), nullptr);
    EXPECT_EQ(wglCreatePbufferARB(nullptr, format, 64, 32, nullptr), nullptr);
    // Tries the first format that does not offer pbuffers and stops; if each one offers them, this
    // checks nothing.
    for (const auto& candidate : pixelFormats::all()) {
        if (candidate.pbuffer) continue;
        EXPECT_EQ(wglCreatePbufferARB(&surface.dc, candidate.number, 4, 4, nullptr), nullptr);
        break;
    }
    EXPECT_EQ(wglGetPbufferDCARB(nullptr), nullptr);
    EXPECT_EQ(wglReleasePbufferDCARB(nullptr, &surface.dc), 0);
    EXPECT_FALSE(wglDestroyPbufferARB(nullptr));
    int value = 0;
    EXPECT_FALSE(wglQueryPbufferARB(nullptr, WGL_PBUFFER_WIDTH_ARB, &value));
}

TEST_F(Pbuffers, ReleasingAnotherDeviceContextFails) {
    HPBUFFERARB pbuffer = wglCreatePbufferARB(&surface.dc, chooseSystemFormat(), 8, 8, nullptr);
    ASSERT_NE(pbuffer, nullptr);
    HDC dc = wglGetPbufferDCARB(pbuffer);
    // The refused release must change nothing: the pbuffer still gives the same device context,
    // which can then be released properly.
    EXPECT_EQ(wglReleasePbufferDCARB(pbuffer, &surface.dc), 0);
    EXPECT_EQ(wglGetPbufferDCARB(pbuffer), dc);
    EXPECT_EQ(wglReleasePbufferDCARB(pbuffer, dc), 1);
    EXPECT_TRUE(wglDestroyPbufferARB(pbuffer));
}

struct ChoiceCase {
    const char* name;
    std::vector<int> attributes;  // pairs, without the terminating 0
    // What the first reported format must be, even when the request does not mention double
    // buffering.
    bool doubleBuffer;
};

class PbufferFormatChoice : public Pbuffers, public ::testing::WithParamInterface<ChoiceCase> {};

// Every format reported meets the request; the best comes first.
TEST_P(PbufferFormatChoice, ReportsOnlyMatchingFormatsBestFirst) {
    std::vector<int> list = GetParam().attributes;
    list.push_back(0);
    // The count is that of the entries written, never more than the 400 slots, so indexing by it
    // stays inside the array.
    int formats[400] = {};
    UINT count = 0;
    ASSERT_TRUE(wglChoosePixelFormatARB(&surface.dc, list.data(), nullptr, 400, formats, &count));
    ASSERT_GT(count, 0u);
    for (UINT i = 0; i < count; ++i) {
        // Steps over whole pairs and stops before the appended 0: five pairs make 11 entries, and
        // the last pair starts at index 8.
        for (std::size_t a = 0; a + 1 < list.size(); a += 2) {
            const int actual = attributeOf(&surface.dc, formats[i], list[a]);
            // These three are yes-or-no properties and must match exactly; the others are
            // minimums, so a 32-bit format answers a request for 24.
            if (list[a] == WGL_DRAW_TO_PBUFFER_ARB || list[a] == WGL_DOUBLE_BUFFER_ARB ||
                list[a] == WGL_DRAW_TO_WINDOW_ARB) {
                EXPECT_EQ(actual != 0, list[a + 1] != 0) << "format " << formats[i];
            } else {
                EXPECT_GE(actual, list[a + 1]) << "format " << formats[i] << " attribute " << list[a];
            }
        }
    }
    EXPECT_EQ(attributeOf(&surface.dc, formats[0], WGL_DOUBLE_BUFFER_ARB) != 0, GetParam().doubleBuffer);
}

// Only the case that asks for single buffering expects it; the rest expect a double-buffered
// format first. The names become parts of test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Requests, PbufferFormatChoice,
    ::testing::Values(ChoiceCase{"system",
                                 {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_COLOR_BITS_ARB, 32, WGL_ALPHA_BITS_ARB, 8,
                                  WGL_DEPTH_BITS_ARB, 24, WGL_STENCIL_BITS_ARB, 8},
                                 true},
                      ChoiceCase{"colour24", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_COLOR_BITS_ARB, 24}, true},
                      ChoiceCase{"depthOnly", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DEPTH_BITS_ARB, 16}, true},
                      ChoiceCase{"singleAskedFor", {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DOUBLE_BUFFER_ARB, 0}, false},
                      ChoiceCase{"window", {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_ALPHA_BITS_ARB, 8}, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST_F(Pbuffers, TheClosestFormatComesFirst) {
    const int colour24[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_COLOR_BITS_ARB, 24, 0};
    int format = 0;
    UINT count = 0;
    ASSERT_TRUE(wglChoosePixelFormatARB(&surface.dc, colour24, nullptr, 1, &format, &count));
    ASSERT_EQ(count, 1u);
    // Formats with more colour, or with alpha, depth or accumulation bits, would meet the request
    // as well; the first one must carry none of that surplus.
    EXPECT_EQ(attributeOf(&surface.dc, format, WGL_COLOR_BITS_ARB), 24);
    EXPECT_EQ(attributeOf(&surface.dc, format, WGL_ALPHA_BITS_ARB), 0);
    EXPECT_EQ(attributeOf(&surface.dc, format, WGL_DEPTH_BITS_ARB), 0);
    EXPECT_EQ(attributeOf(&surface.dc, format, WGL_ACCUM_BITS_ARB), 0);
}

TEST_F(Pbuffers, FloatAttributesCountLikeIntegerOnes) {
    // The float list holds the same attribute and value pairs, with the attribute itself as a
    // float. Only this list mentions depth, so the 32 bits below must come from it.
    const float depth32[] = {float(WGL_DEPTH_BITS_ARB), 32.0f, 0.0f};
    const int onPbuffer[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, 0};
    int format = 0;
    UINT count = 0;
    ASSERT_TRUE(wglChoosePixelFormatARB(&surface.dc, onPbuffer, depth32, 1, &format, &count));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(attributeOf(&surface.dc, format, WGL_DEPTH_BITS_ARB), 32);
}

TEST_F(Pbuffers, AnImpossibleRequestSucceedsWithNoFormats) {
    const int tooDeep[] = {WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_COLOR_BITS_ARB, 64, 0};
    // Values no answer would give: count must be overwritten with 0, while the format slot stays
    // untouched.
    int format = -7;
    UINT count = 99;
    EXPECT_TRUE(wglChoosePixelFormatARB(&surface.dc, tooDeep, noFloatAttributes, 1, &format, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(format, -7);
}

TEST_F(Pbuffers, UnknownOrQueryOnlyAttributesFailTheChoice) {
    int format = 0;
    UINT count = 0;
    const int unknown[] = {0x2042, 4, 0};  // multisampling, not offered here
    EXPECT_FALSE(wglChoosePixelFormatARB(&surface.dc, unknown, nullptr, 1, &format, &count));
    // Other tests read this limit from a format, but it cannot be part of a request.
    const int queryOnly[] = {WGL_MAX_PBUFFER_WIDTH_ARB, 64, 0};
    EXPECT_FALSE(wglChoosePixelFormatARB(&surface.dc, queryOnly, nullptr, 1, &format, &count));
    EXPECT_FALSE(wglChoosePixelFormatARB(&surface.dc, programPbufferRequest, nullptr, 1, &format, nullptr));
    EXPECT_FALSE(wglChoosePixelFormatARB(nullptr, programPbufferRequest, nullptr, 1, &format, &count));
    // Without WGL_ARB_pbuffer its attribute is unknown too.
    seams::hideExtension("WGL_ARB_pbuffer");
    // The same request succeeds while the extension is present, so hiding it is what makes this
    // fail. It comes last because the earlier checks need the extension.
    EXPECT_FALSE(wglChoosePixelFormatARB(&surface.dc, programPbufferRequest, nullptr, 1, &format, &count));
}

TEST_F(Pbuffers, NoAttributesListEveryFormat) {
    // Five spare slots show that the list ends by itself and not because the array is full.
    std::vector<int> formats(pixelFormats::all().size() + 5);
    UINT count = 0;
    ASSERT_TRUE(wglChoosePixelFormatARB(&surface.dc, nullptr, nullptr, UINT(formats.size()), formats.data(), &count));
    EXPECT_EQ(count, pixelFormats::all().size());
    UINT few = 0;
    ASSERT_TRUE(wglChoosePixelFormatARB(&surface.dc, nullptr, nullptr, 3, formats.data(), &few));
    // With too few slots the call still succeeds, and the count is that of the formats written,
    // not of the matches.
    EXPECT_EQ(few, 3u);
}

TEST_F(Pbuffers, AttributeQueriesCheckTheirArguments) {
    const int format = chooseSystemFormat();
    const int number = WGL_NUMBER_PIXEL_FORMATS_ARB;
    int value = 0;
    // Format 0 is accepted for the number of formats, which belongs to no single format; a depth
    // query on it is refused below.
    EXPECT_TRUE(wglGetPixelFormatAttribivARB(&surface.dc, 0, 0, 1, &number, &value));
    EXPECT_EQ(value, int(pixelFormats::all().size()));
    // The count here may exceed what DescribePixelFormat reports but must not fall below it.
    EXPECT_GE(value, DescribePixelFormat(&surface.dc, 1, 0, nullptr));
    const int depth = WGL_DEPTH_BITS_ARB;
    EXPECT_FALSE(wglGetPixelFormatAttribivARB(&surface.dc, 0, 0, 1, &depth, &value));
    EXPECT_FALSE(wglGetPixelFormatAttribivARB(&surface.dc, value + 1, 0, 1, &depth, &value));
    // Only the main plane, 0, can be queried; layer 1 is refused although the format is valid.
    EXPECT_FALSE(wglGetPixelFormatAttribivARB(&surface.dc, format, 1, 1, &depth, &value));
    const int unknown = 0x2042;
    EXPECT_FALSE(wglGetPixelFormatAttribivARB(&surface.dc, format, 0, 1, &unknown, &value));
    float asFloat = 0.0f;
    EXPECT_TRUE(wglGetPixelFormatAttribfvARB(&surface.dc, format, 0, 1, &depth, &asFloat));
    EXPECT_EQ(asFloat, 24.0f);
}

}  // namespace
