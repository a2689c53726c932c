/*
 * Exercises the life of GL contexts on real X windows: creating, binding, swapping, sharing and
 * deleting them, and the refusals in between. The fixture owns a 32 by 24 window whose pixel
 * format is already set, and tests create their contexts on it. Which context is current is state
 * that lasts from call to call, so the checks depend on the order of binds, and TearDown unbinds
 * whatever is left. Results are read back from GL, from the X server or from captured standard
 * error.
 */
#include "tests/support/gtest_xlib.h"

#include "gl_test_window.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/linux/x11/connection.h"

namespace {

using gltest::Context;
using gltest::TestWindow;

class Contexts : public ::testing::Test {
protected:
    void SetUp() override {
        seams::resetAll();
        ASSERT_TRUE(surface.setSystemFormat());
    }
    // Runs while surface still exists, so its window is not destroyed with a context bound to it.
    void TearDown() override { wglMakeCurrent(nullptr, nullptr); }

    // Returns an owning wrapper. Tests that delete a context themselves hold the bare HGLRC
    // instead, so that it is not deleted twice.
    Context create() { return Context(wglCreateContext(&surface.dc)); }

    TestWindow surface{32, 24};
};

// The window's pixel at (x, y) from the top, as the X server shows it.
unsigned long screenPixel(Window window, int x, int y) {
    XImage* image = XGetImage(x11::display(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    // A failed read must not look like a colour: masked to 24 bits this is 0xADBEEF, which is not
    // the magenta the test expects.
    if (!image) return 0xDEADBEEF;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

TEST_F(Contexts, ClearSwapAndReadBackShowTheColourOnTheWindow) {
    Context context = create();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, context.get()));
    EXPECT_EQ(wglGetCurrentContext(), context.get());
    EXPECT_EQ(wglGetCurrentDC(), &surface.dc);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GLubyte back[4] = {};
    // Read before the swap, because the contents of the back buffer are undefined after it.
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(back[0], 255);
    EXPECT_EQ(back[1], 0);
    EXPECT_EQ(back[2], 255);
    ASSERT_TRUE(SwapBuffers(&surface.dc));
    glFinish();
    // glFinish completes the GL side and XSync the X side, so the image is fetched only after the
    // swap has been carried out.
    XSync(x11::display(), False);
    XWindowAttributes attributes;
    XGetWindowAttributes(x11::display(), surface.dc.surfaceWindow, &attributes);
    // Built from the visual's masks, so it holds for either channel order: 0xFF0000 and 0x0000FF
    // give 0xFF00FF.
    const unsigned long magenta = attributes.visual->red_mask | attributes.visual->blue_mask;
    EXPECT_EQ(screenPixel(surface.dc.surfaceWindow, 0, 0) & 0xFFFFFF, magenta);
    // The last pixel of the 32 by 24 window; with (0, 0) it shows that the swap covered the window
    // from corner to corner.
    EXPECT_EQ(screenPixel(surface.dc.surfaceWindow, 31, 23) & 0xFFFFFF, magenta);
}

TEST_F(Contexts, NullNullReleasesTheCurrentContext) {
    Context context = create();
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, context.get()));
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));  // nothing current: still fine
}

TEST_F(Contexts, ADeviceContextOfAnotherFormatIsRefusedAndNothingStaysCurrent) {
    TestWindow other(16, 16);
    // Asking for no depth buffer is what leads to a different format; the assertion below makes
    // sure that it did, as the refusal would otherwise prove nothing.
    const PIXELFORMATDESCRIPTOR noDepth = gltest::request(24, 0, 0, 0);
    const int otherFormat = ChoosePixelFormat(&other.dc, &noDepth);
    ASSERT_NE(otherFormat, surface.dc.pixelFormat);
    ASSERT_TRUE(SetPixelFormat(&other.dc, otherFormat, &noDepth));
    Context context = create();
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, context.get()));
    EXPECT_FALSE(wglMakeCurrent(&other.dc, context.get()));
    // The failed bind does not fall back to the earlier one: the context that was current on
    // surface is released as well.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    // The same format on another window is fine.
    TestWindow same(16, 16);
    ASSERT_TRUE(same.setSystemFormat());
    EXPECT_TRUE(wglMakeCurrent(&same.dc, context.get()));
    EXPECT_EQ(wglGetCurrentDC(), &same.dc);
    wglMakeCurrent(nullptr, nullptr);
}

TEST_F(Contexts, NeedADeviceContextWithAPixelFormat) {
    // This window never gets a pixel format, which is the one thing that sets it apart from
    // surface.
    TestWindow bare(16, 16);
    EXPECT_EQ(wglCreateContext(&bare.dc), nullptr);
    EXPECT_EQ(wglCreateContext(nullptr), nullptr);
    Context context = create();
    EXPECT_FALSE(wglMakeCurrent(&bare.dc, context.get()));
    EXPECT_FALSE(wglMakeCurrent(nullptr, context.get()));
    EXPECT_FALSE(SwapBuffers(&bare.dc));
    EXPECT_FALSE(SwapBuffers(nullptr));
}

TEST_F(Contexts, DeletingTheCurrentContextReleasesItFirst) {
    HGLRC context = wglCreateContext(&surface.dc);
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, context));
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    EXPECT_FALSE(wglDeleteContext(context));  // already gone
    // A deleted handle is refused by a bind too, not only by a second delete.
    EXPECT_FALSE(wglMakeCurrent(&surface.dc, context));
    EXPECT_FALSE(wglDeleteContext(nullptr));
}

// The allocator would give the new context's record the deleted one's
// memory; the handle must not come back to life with it.
TEST_F(Contexts, ADeletedContextStaysRefusedAfterANewOneIsMade) {
    // Repeated because a single round might happen to get different memory; eight give reuse more
    // chances to occur.
    for (int round = 0; round < 8; ++round) {
        HGLRC deleted = wglCreateContext(&surface.dc);
        ASSERT_NE(deleted, nullptr);
        ASSERT_TRUE(wglDeleteContext(deleted));
        Context made = create();
        ASSERT_NE(made.get(), nullptr);
        EXPECT_NE(made.get(), deleted) << "a new context took a deleted one's handle";
        EXPECT_FALSE(wglMakeCurrent(&surface.dc, deleted));
        EXPECT_FALSE(wglShareLists(made.get(), deleted));
        EXPECT_FALSE(wglDeleteContext(deleted));
        EXPECT_TRUE(wglMakeCurrent(&surface.dc, made.get()));
        EXPECT_EQ(wglGetCurrentContext(), made.get());
        // Unbound before made goes out of scope, so each round starts with nothing current.
        wglMakeCurrent(nullptr, nullptr);
    }
}

// The counterpart to deleting the current context: only the context being deleted may lose its
// binding.
TEST_F(Contexts, DeletingAnotherContextLeavesTheCurrentOneCurrent) {
    Context current = create();
    HGLRC other = wglCreateContext(&surface.dc);
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, current.get()));
    EXPECT_TRUE(wglDeleteContext(other));
    EXPECT_EQ(wglGetCurrentContext(), current.get());
}

// Needs a current context, which becomes the texture's owner. The four texel values differ, so a
// reader can tell that the contents arrived and not just the name.
GLuint makeTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLubyte texel[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texture;
}

TEST_F(Contexts, AfterShareListsTexturesAndListsAreCommon) {
    Context first = create();
    Context second = create();
    Context unshared = create();
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, first.get()));
    const GLuint texture = makeTexture();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    // The first context may already have been current and own objects; it is the second that must
    // not have been used yet.
    ASSERT_TRUE(wglShareLists(first.get(), second.get()));

    ASSERT_TRUE(wglMakeCurrent(&surface.dc, second.get()));
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsList(list));
    GLubyte texel[4] = {};
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    // The alpha value written through the first context, read through the second: the texture's
    // data is shared, not only its name.
    EXPECT_EQ(texel[3], 4);

    // The control case: a context left out of the sharing must not know these names, or the checks
    // above would prove nothing.
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, unshared.get()));
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsList(list));
}

// Neither was ever current: what either makes afterwards the other sees,
// and one never used goes without trouble.
TEST_F(Contexts, ContextsSharedBeforeEitherWasCurrentShareWhatTheyMakeLater) {
    Context first = create();
    Context second = create();
    ASSERT_TRUE(wglShareLists(first.get(), second.get()));
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, second.get()));
    // Made in the second context and looked up in the first, the opposite direction to the test
    // above.
    const GLuint texture = makeTexture();
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, first.get()));
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_FALSE(wglShareLists(first.get(), second.get())) << "the second was current since";
    // Never bound before it is deleted, while another context is current and has to stay so.
    HGLRC unused = wglCreateContext(&surface.dc);
    ASSERT_NE(unused, nullptr);
    EXPECT_TRUE(wglDeleteContext(unused));
    EXPECT_EQ(wglGetCurrentContext(), first.get());
}

TEST_F(Contexts, ShareListsRefusesAContextThatWasCurrent) {
    Context first = create();
    Context second = create();
    // Having been current once is enough for a refusal, even though another context is current by
    // the time of the call.
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, second.get()));
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, first.get()));
    const GLuint texture = makeTexture();
    EXPECT_FALSE(wglShareLists(first.get(), second.get()));
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, second.get()));
    // The refused call must not have shared anything: the first context's texture stays unknown to
    // the second.
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(wglShareLists(first.get(), first.get()));
    EXPECT_FALSE(wglShareLists(nullptr, second.get()));
    EXPECT_FALSE(wglShareLists(first.get(), nullptr));
}

TEST_F(Contexts, ABadDrawableFailsTheCallWithoutAnXErrorReport) {
    Context context = create();
    // A copy of the record, so that the bad drawable does not reach surface, which is bound
    // successfully at the end.
    HDC__ broken = surface.dc;
    broken.drawable = 0x7ffffff0;  // no such drawable on the server
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(wglMakeCurrent(&broken, context.get()));
    EXPECT_FALSE(SwapBuffers(&broken));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglMakeCurrent(&surface.dc, context.get()));
}

TEST_F(Contexts, NormalUseWritesNothingToStandardError) {
    ::testing::internal::CaptureStderr();
    {
        // Lives in an inner scope so that destroying the window also happens while standard error
        // is captured.
        TestWindow window(40, 30);
        ASSERT_TRUE(window.setSystemFormat());
        HGLRC context = wglCreateContext(&window.dc);
        ASSERT_TRUE(wglMakeCurrent(&window.dc, context));
        for (int frame = 0; frame < 3; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT);
            SwapBuffers(&window.dc);
        }
        // Released and deleted before the window goes, the orderly sequence that must stay silent.
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        EXPECT_TRUE(wglDeleteContext(context));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
