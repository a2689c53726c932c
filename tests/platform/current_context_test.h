// A test run with a window context current, on a test window of its own, and
// every test seam reset before and after it.
#pragma once

#include "tests/support/gtest_xlib.h"

#include "gl_test_window.h"
#include "platform/linux/seams/seams_control.h"

namespace gltest {

class CurrentContextTest : public ::testing::Test {
protected:
    explicit CurrentContextTest(int width = 64, int height = 48) : surface(width, height) {}

    void SetUp() override {
        seams::resetAll();
        ASSERT_TRUE(surface.setSystemFormat());
        context.reset(wglCreateContext(&surface.dc));
        ASSERT_TRUE(wglMakeCurrent(&surface.dc, context.get()));
    }
    void TearDown() override {
        wglMakeCurrent(nullptr, nullptr);
        seams::resetAll();
    }

    TestWindow surface;
    Context context;
};

}  // namespace gltest
