#include "tests/system/services_gl_context.h"

#include "log/error_log.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

namespace {

// Errors the driver itself raises in the window's context.
TEST(GLErrorCheckOnAContext, ReportsTheDriversErrorOnceAndThenNothing) {
    seams::resetAll();
    ScratchDirectory scratch;
    RawGLWindow gl;
    ASSERT_TRUE(gl.open(64, 64));
    errorLog.open("Error Log.txt");
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();  // the stack holds only the current matrix
    window.checkGLError();
    window.checkGLError();
    EXPECT_EQ(testing_support::readFile("Error Log.txt"),
              "<!> OpenGL Error:\n<!> \tGL_STACK_UNDERFLOW\n<!> \tStack Underflow.\n");
}

}  // namespace
