/*
 * Checks how SetPixelFormat gives a window its GL surface: an X child window laid over the client
 * area, made with the chosen format's visual. Each test gets a fresh 80 by 60 window after the
 * seams are reset. It then sets a format and compares the fields of the device context with what
 * the X server reports. Failure paths are held to the same standard: a refused call must leave the
 * pixel format at its earlier value and add no child window.
 */
#include "tests/support/gtest_xlib.h"

#include "gl_test_window.h"
#include "platform/linux/seams/seams_control.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "platform/linux/x11/connection.h"

namespace {

using gltest::TestWindow;

// Asks the server, not the layer's own records, which windows lie under the parent. Xlib allocates
// the list, so it is copied and then freed; for a childless window the pointer stays null with a
// count of 0, which gives an empty vector.
std::vector<Window> childrenOf(Window parent) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(x11::display(), parent, &root, &parentOut, &children, &count);
    std::vector<Window> result(children, children + count);
    if (children) XFree(children);
    return result;
}

class WindowSurface : public ::testing::Test {
protected:
    void SetUp() override { seams::resetAll(); }
    TestWindow surface{80, 60};
};

TEST_F(WindowSurface, IsAMappedChildOverTheClientAreaWithTheFormatsVisualAndNoInput) {
    ASSERT_TRUE(surface.setSystemFormat());
    EXPECT_GT(surface.dc.pixelFormat, 0);
    EXPECT_NE(surface.dc.config, nullptr);
    EXPECT_NE(surface.dc.drawable, 0u);
    const std::vector<Window> children = childrenOf(surface.window.xWindow);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], surface.dc.surfaceWindow);

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x11::display(), surface.dc.surfaceWindow, &attributes));
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, 80);
    EXPECT_EQ(attributes.height, 60);
    EXPECT_EQ(attributes.map_state, IsViewable);
    // Key and pointer events must reach the window itself.
    EXPECT_EQ(attributes.your_event_mask, 0);
    EXPECT_EQ(attributes.do_not_propagate_mask, 0);
    // The format's visual is looked up afresh from the config, so the ids match only if the child
    // was created with that visual. Xlib allocates the result, hence the XFree below.
    XVisualInfo* visual = glXGetVisualFromFBConfig(x11::display(), surface.dc.config);
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(XVisualIDFromVisual(attributes.visual), visual->visualid);
    XFree(visual);
}

TEST_F(WindowSurface, ASecondSetPixelFormatFailsAndKeepsTheFirst) {
    ASSERT_TRUE(surface.setSystemFormat());
    const int first = surface.dc.pixelFormat;
    const GLXDrawable drawable = surface.dc.drawable;
    const PIXELFORMATDESCRIPTOR descriptor = gltest::systemRequest();
    EXPECT_FALSE(SetPixelFormat(&surface.dc, first, &descriptor));
    // Picks a number that differs from the first: 2 if the first was 1, otherwise 1. Together with
    // the call above, this shows that both the same and another format are refused.
    EXPECT_FALSE(SetPixelFormat(&surface.dc, first == 1 ? 2 : 1, &descriptor));
    EXPECT_EQ(surface.dc.pixelFormat, first);
    EXPECT_EQ(surface.dc.drawable, drawable);
    EXPECT_EQ(childrenOf(surface.window.xWindow).size(), 1u);
}

TEST_F(WindowSurface, FormatsAWindowCannotTakeAreRefused) {
    const PIXELFORMATDESCRIPTOR descriptor = gltest::systemRequest();
    EXPECT_FALSE(SetPixelFormat(&surface.dc, 0, &descriptor));
    // Format numbers start at 1, so the size plus one is the first number past the end.
    EXPECT_FALSE(SetPixelFormat(&surface.dc, int(pixelFormats::all().size()) + 1, &descriptor));
    // The number tried here exists in the list but lies past the displayable count. When the two
    // counts are equal it would be the one already tried above.
    if (pixelFormats::displayableCount() < int(pixelFormats::all().size())) {
        EXPECT_FALSE(SetPixelFormat(&surface.dc, pixelFormats::displayableCount() + 1, &descriptor));
    }
    EXPECT_FALSE(SetPixelFormat(nullptr, 1, &descriptor));
    HDC__ pbufferLike;  // no window behind it
    EXPECT_FALSE(SetPixelFormat(&pbufferLike, 1, &descriptor));
    EXPECT_EQ(surface.dc.pixelFormat, 0);
    EXPECT_TRUE(childrenOf(surface.window.xWindow).empty());
}

TEST_F(WindowSurface, ReleaseTakesTheSurfaceAwayAndLeavesNoContextOnIt) {
    ASSERT_TRUE(surface.setSystemFormat());
    gltest::Context context(wglCreateContext(&surface.dc));
    ASSERT_TRUE(wglMakeCurrent(&surface.dc, context.get()));
    surfaces::release(&surface.dc);
    EXPECT_TRUE(childrenOf(surface.window.xWindow).empty());
    EXPECT_EQ(surface.dc.drawable, 0u);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    surfaces::release(&surface.dc);  // twice is harmless
}

TEST_F(WindowSurface, AWindowThatIsGoneMakesSetPixelFormatFailWithoutAnXErrorReport) {
    const Window real = surface.window.xWindow;
    surface.window.xWindow = 0x7ffffff0;  // no such window on the server
    const PIXELFORMATDESCRIPTOR descriptor = gltest::systemRequest();
    const int format = ChoosePixelFormat(&surface.dc, &descriptor);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SetPixelFormat(&surface.dc, format, &descriptor));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(surface.dc.pixelFormat, 0);
    // The real id goes back before the fixture is torn down.
    surface.window.xWindow = real;
}

}  // namespace
