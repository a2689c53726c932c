// A window destroyed by another X client at each moment of a frame: before
// the bind, between the bind and the swap, and between the swap and the next
// frame's first draw, which is where the GL driver asks the server for the
// window's size without checking the answer. The frame runs on, nothing is
// drawn to the window any more, no X error is reported, and the window is
// asked to close.
#include "tests/support/gtest_xlib.h"

#include "platform/linux/seams/seams_control.h"
#include "tests/platform/gl_test_window.h"
#include "tests/platform/x_input.h"

#include <string>
#include <vector>

namespace {

// Destroys a window as another program would: from a connection of its own.
void destroyFromAnotherClient(Window window) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

struct Geometry {
    Status answered = 0;
    Window root = 0xdead;
    int x = -7;
    int y = -7;
    unsigned width = 0xdeadbeef;
    unsigned height = 0xdeadbeef;
    unsigned border = 0xdeadbeef;
    unsigned depth = 0xdeadbeef;
};

Geometry askGeometry(Window window) {
    Geometry geometry;
    geometry.answered = XGetGeometry(xinput::display(), window, &geometry.root, &geometry.x, &geometry.y,
                                     &geometry.width, &geometry.height, &geometry.border, &geometry.depth);
    return geometry;
}

Window plainWindow(int width, int height) {
    Display* display = xinput::display();
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 5, 6, unsigned(width), unsigned(height), 0, 0, 0);
    XSync(display, False);
    return window;
}

// The size query the driver makes: a window that is gone still fails, but
// answers as it last did, and a window never asked about as a 1 x 1 window
// of the screen; never with what the caller's variables held before.
struct GeometryCase {
    const char* name;
    bool askedBefore;
    bool destroyed;
    Status answered;
    unsigned width;
    unsigned height;
};

const GeometryCase geometryCases[] = {
    {"LiveWindow", false, false, 1, 40, 30},
    {"GoneAfterAnAnswer", true, true, 0, 40, 30},
    {"GoneBeforeAnyAnswer", false, true, 0, 1, 1},
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

class GeometryOfAWindow : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryOfAWindow, NeverLeavesTheAnswerUnset) {
    const GeometryCase& c = GetParam();
    Display* display = xinput::display();
    const Window window = plainWindow(40, 30);
    if (c.askedBefore) {
        ASSERT_TRUE(askGeometry(window).answered);
    }
    if (c.destroyed) destroyFromAnotherClient(window);
    ::testing::internal::CaptureStderr();
    const Geometry geometry = askGeometry(window);
    XSync(display, False);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(geometry.answered, c.answered);
    EXPECT_EQ(geometry.width, c.width);
    EXPECT_EQ(geometry.height, c.height);
    EXPECT_EQ(geometry.root, DefaultRootWindow(display));
    EXPECT_EQ(geometry.depth, unsigned(DefaultDepth(display, DefaultScreen(display))));
    EXPECT_EQ(geometry.border, 0u);
    if (c.askedBefore || !c.destroyed) {
        EXPECT_EQ(geometry.x, 5);
        EXPECT_EQ(geometry.y, 6);
    } else {
        EXPECT_EQ(geometry.x, 0);
        EXPECT_EQ(geometry.y, 0);
    }
    if (!c.destroyed) XDestroyWindow(display, window);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeometryOfAWindow, ::testing::ValuesIn(geometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

LRESULT CALLBACK quietProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

const int width = 320;
const int height = 240;

// A frame of the program's kind on a window of the layer's own: drawn,
// read back as a screenshot is, swapped.
void drawAFrame() {
    static std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glViewport(0, 0, width, height);
    glClearColor(0.5f, 0.25f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(-1, -1);
    glVertex2f(-1, 1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glEnd();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glFinish();
}

enum class Moment { beforeTheBind, afterTheBind, afterTheSwap };

struct DestroyCase {
    const char* name;
    Moment moment;
};

const DestroyCase destroyCases[] = {
    {"BeforeTheBind", Moment::beforeTheBind},
    {"BetweenTheBindAndTheSwap", Moment::afterTheBind},
    {"BetweenTheSwapAndTheNextFramesFirstDraw", Moment::afterTheSwap},
};

void PrintTo(const DestroyCase& c, std::ostream* out) { *out << c.name; }

class ForeignDestroy : public ::testing::TestWithParam<DestroyCase> {
protected:
    void SetUp() override {
        seams::resetAll();
        WNDCLASSA windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = quietProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ForeignDestroy";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        RECT outline = {0, 0, width, height};
        AdjustWindowRectEx(&outline, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_CLIENTEDGE);
        window = CreateWindowExA(WS_EX_CLIENTEDGE, "ForeignDestroy", "Foreign destroy", WS_CAPTION | WS_SYSMENU, 0, 0,
                                 outline.right - outline.left, outline.bottom - outline.top, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        dc = GetDC(window);
        const PIXELFORMATDESCRIPTOR descriptor = gltest::systemRequest();
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &descriptor), &descriptor));
        context = wglCreateContext(dc);
        // A second surface, so that each frame binds the window again, as
        // the program's fire step in its pbuffer makes it do.
        ASSERT_TRUE(elsewhere.setSystemFormat());
        ASSERT_TRUE(wglMakeCurrent(dc, context));
        xinput::drainQueue();
    }
    void TearDown() override {
        wglMakeCurrent(nullptr, nullptr);
        if (context) wglDeleteContext(context);
        if (window) DestroyWindow(window);
        UnregisterClassA("ForeignDestroy", GetModuleHandleA(nullptr));
        xinput::drainQueue();
    }

    // One frame: away to the other surface and back, draw, swap; the
    // window is destroyed at `moment` when this is the frame it lands in.
    BOOL frame(bool destroyNow, Moment moment, BOOL* bound) {
        wglMakeCurrent(&elsewhere.dc, otherContext());
        if (destroyNow && moment == Moment::beforeTheBind) destroyFromAnotherClient(window->xWindow);
        *bound = wglMakeCurrent(dc, context);
        if (destroyNow && moment == Moment::afterTheBind) destroyFromAnotherClient(window->xWindow);
        drawAFrame();
        const BOOL swapped = SwapBuffers(dc);
        if (destroyNow && moment == Moment::afterTheSwap) destroyFromAnotherClient(window->xWindow);
        drawAFrame();
        return swapped;
    }

    HGLRC otherContext() {
        if (!elsewhereContext) elsewhereContext.reset(wglCreateContext(&elsewhere.dc));
        return elsewhereContext.get();
    }

    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    gltest::TestWindow elsewhere;
    gltest::Context elsewhereContext;
};

TEST_P(ForeignDestroy, TheFrameRunsOnAndTheWindowIsAskedToClose) {
    const Moment moment = GetParam().moment;
    BOOL bound = FALSE;
    ASSERT_TRUE(frame(false, moment, &bound));
    ASSERT_TRUE(bound);

    ::testing::internal::CaptureStderr();
    const BOOL swapped = frame(true, moment, &bound);
    EXPECT_EQ(bound, moment == Moment::beforeTheBind ? FALSE : TRUE);
    EXPECT_EQ(swapped, moment == Moment::afterTheSwap ? TRUE : FALSE);
    // The frame after: nothing can be bound or swapped any more.
    EXPECT_FALSE(frame(false, moment, &bound));
    EXPECT_FALSE(bound);
    const std::vector<MSG> taken = xinput::takeUntil(WM_CLOSE);
    XSync(xinput::display(), False);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().message, UINT(WM_CLOSE));
    EXPECT_EQ(taken.back().hwnd, window);

    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
    context = nullptr;
    EXPECT_TRUE(DestroyWindow(window));
    window = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Moments, ForeignDestroy, ::testing::ValuesIn(destroyCases),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) { return info.param.name; });

}  // namespace
