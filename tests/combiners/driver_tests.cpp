// The emulation asks the driver only through the table a platform hands it:
// a driver that offers NV_register_combiners itself is used as it is, and the
// emulation answers again once the driver lacks it.
#include "tests/combiners/glx_context.h"

#include "emulation/driver.h"
#include "emulation/emulation.h"
#include "emulation/tokens.h"
#include "platform/linux/libgl/realgl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The system's driver, but its extension string also names the extension.
const GLubyte* APIENTRY stringWithCombiners(GLenum name) {
    static std::string extensions;
    const GLubyte* real = realgl::glGetString(name);
    if (name != GL_EXTENSIONS || !real) return real;
    extensions = reinterpret_cast<const char*>(real) + std::string(" GL_NV_register_combiners");
    return reinterpret_cast<const GLubyte*>(extensions.c_str());
}

class DriverTable : public ::testing::Test {
protected:
    void TearDown() override { emulation::useDriver(realgl::emulationDriver()); }

    void useDriverWithCombiners() {
        emulation::DriverEntryPoints entryPoints = realgl::emulationDriver();
        entryPoints.getString = stringWithCombiners;
        emulation::useDriver(entryPoints);
    }

    // Drains the driver's errors; the last one, or GL_NO_ERROR.
    GLenum lastError() {
        GLenum last = GL_NO_ERROR;
        while (const GLenum error = glGetError()) last = error;
        return last;
    }
};

TEST_F(DriverTable, ADriverWithTheExtensionIsLeftToServeIt) {
    useDriverWithCombiners();
    GlxContext context(8, 8);
    ASSERT_TRUE(context.valid());
    context.makeCurrent();
    lastError();

    EXPECT_EQ(emulation::procAddress("glCombinerInputNV"), nullptr);
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    EXPECT_EQ(extensions.find("GL_NV_register_combiners"), std::string::npos)
        << "the program sees the real driver's string, which lacks it here";
    // The calls reach the driver, which knows none of the names.
    glEnable(emulation::REGISTER_COMBINERS);
    EXPECT_EQ(lastError(), GLenum(GL_INVALID_ENUM));
    GLint count = -1;
    glGetIntegerv(emulation::MAX_GENERAL_COMBINERS, &count);
    EXPECT_EQ(lastError(), GLenum(GL_INVALID_ENUM));
    EXPECT_NE(count, 8);
}

TEST_F(DriverTable, TheEmulationAnswersOnANewContextOfADriverWithoutIt) {
    useDriverWithCombiners();
    GlxContext native(8, 8);
    ASSERT_TRUE(native.valid());
    native.makeCurrent();
    ASSERT_EQ(emulation::procAddress("glCombinerInputNV"), nullptr);

    emulation::useDriver(realgl::emulationDriver());
    GlxContext emulated(8, 8);
    ASSERT_TRUE(emulated.valid());
    emulated.makeCurrent();
    EXPECT_NE(emulation::procAddress("glCombinerInputNV"), nullptr);
    GLint count = 0;
    glGetIntegerv(emulation::MAX_GENERAL_COMBINERS, &count);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(lastError(), GLenum(GL_NO_ERROR));
}

}  // namespace
