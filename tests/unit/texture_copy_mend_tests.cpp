// The texture copy's mend as every platform takes it (MesaSoftwareMends),
// over a driver that notes its calls: on Mesa's software rasterisers the
// copy into an alpha texture goes row by row under a raised red bias and a
// texel is copied into the context's own texture after it, under the same
// bias (drawn, it would compile the blit the rows avoid); on any other
// renderer the program's copy reaches the driver as it is, and the renderer
// is asked once per context.
#include "emulation/driver.h"
#include "emulation/emulation.h"
#include "emulation/interposed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr GLenum rendererName = 0x1F01;    // GL_RENDERER
constexpr GLenum redBias = 0x0D15;         // GL_RED_BIAS
constexpr GLenum internalFormat = 0x1003;  // GL_TEXTURE_INTERNAL_FORMAT
constexpr GLenum alpha8 = 0x803C;          // GL_ALPHA8
constexpr GLenum rgba8 = 0x8058;           // GL_RGBA8

struct FakeDriver {
    std::string renderer;
    GLint textureFormat = alpha8;
    GLint listIndex = 0;
    // Starts away from 0, so a mend that put back 0 in place of the caller's value would fail the
    // test. The copies count any other value as "biased".
    GLfloat bias = 0.25f;
    std::vector<std::string> calls;
};
FakeDriver fake;

void note(const std::string& call) { fake.calls.push_back(call); }
// Puts a space before each value, so the result joins straight onto a call's name: "copy" with {0,
// 0, 2, 3, 64, 3} becomes "copy 0 0 2 3 64 3".
std::string numbers(std::initializer_list<long> values) {
    std::string text;
    for (long value : values) text += " " + std::to_string(value);
    return text;
}

void APIENTRY getIntegerv(GLenum pname, GLint* params) {
    *params = pname == GL_LIST_INDEX ? fake.listIndex : pname == 0x8069 ? 5 : 0;  // the texture bound: 5
}
// Each question about the renderer leaves a note, which is how the lists show that a second copy
// in the same context does not ask again.
const GLubyte* APIENTRY getString(GLenum name) {
    if (name != rendererName) return nullptr;
    note("renderer");
    return reinterpret_cast<const GLubyte*>(fake.renderer.c_str());
}
GLboolean APIENTRY isEnabled(GLenum) { return GL_FALSE; }
void APIENTRY driverCopyTexSubImage2D(GLenum, GLint, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
                                      GLsizei height) {
    note("copy" + numbers({xoffset, yoffset, x, y, width, height}) + (fake.bias != 0.25f ? " biased" : ""));
}
// The format is noted first, to show what kind of image is made. It is cast because numbers takes
// longs and a braced list refuses a narrowing conversion, as GLenum to long is where long has 32
// bits.
void APIENTRY copyTexImage2D(GLenum, GLint, GLenum format, GLint x, GLint y, GLsizei width, GLsizei height, GLint) {
    note("copy image" + numbers({long(format), x, y, width, height}) + (fake.bias != 0.25f ? " biased" : ""));
}
void APIENTRY getFloatv(GLenum pname, GLfloat* params) { *params = pname == redBias ? fake.bias : 0; }
void APIENTRY pixelTransferf(GLenum pname, GLfloat value) {
    if (pname == redBias) fake.bias = value;
}
void APIENTRY getTexLevelParameteriv(GLenum, GLint, GLenum pname, GLint* params) {
    *params = pname == internalFormat ? fake.textureFormat : 64;  // 64 x 64
}
// Gives the same name each time, so "bind 9" in a list means the mend's own texture and "bind 5"
// the one getIntegerv reports as bound before.
void APIENTRY genTextures(GLsizei, GLuint* names) {
    note("gen");
    *names = 9;
}
void APIENTRY bindTexture(GLenum, GLuint name) { note("bind " + std::to_string(name)); }

// A name not listed here gets null, so an entry point the mend newly looks up has to be added.
PROC APIENTRY procAddress(const char* name) {
    const std::string asked = name;
    const auto as = [](auto function) { return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function)); };
    if (asked == "glCopyTexSubImage2D") return as(driverCopyTexSubImage2D);
    if (asked == "glCopyTexImage2D") return as(copyTexImage2D);
    if (asked == "glGetFloatv") return as(getFloatv);
    if (asked == "glPixelTransferf") return as(pixelTransferf);
    if (asked == "glGetTexLevelParameteriv") return as(getTexLevelParameteriv);
    if (asked == "glGenTextures") return as(genTextures);
    if (asked == "glBindTexture") return as(bindTexture);
    return nullptr;
}

// The platform's forwarding, whose own copy is the driver's.
struct Platform : emulation::interposition::MesaSoftwareMends {
    // Lands in the same log as a copy looked up through procAddress, so the expected lists do not
    // tell the two routes apart.
    static void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                    GLsizei width, GLsizei height) {
        driverCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
    }
};
using Functions = emulation::interposition::Interposed<Platform>;

// The lists are compared whole, so a call too many, one missing or a changed order fails.
// secondCopy is the same copy repeated in the same context.
struct MendCase {
    const char* name;
    const char* renderer;
    GLint textureFormat;
    GLint listIndex;
    std::vector<std::string> firstCopy;
    std::vector<std::string> secondCopy;
};

void PrintTo(const MendCase& mendCase, std::ostream* out) { *out << mendCase.name; }

// The copy takes 64 x 3 pixels from (2, 3). By rows, row n goes to offset n from y = 3 + n, so the
// last is "copy 0 2 2 5 64 1". The texel is first copied as a new 1 x 1 image, then on the second
// copy into the image already there, without another "gen".
const MendCase cases[] = {
    {"AnotherRendererGetsTheCopyAsItIs",
     "AMD Radeon RX 6600",
     alpha8,
     0,
     {"renderer", "copy 0 0 2 3 64 3"},
     {"copy 0 0 2 3 64 3"}},
    {"LlvmpipeCopiesAnAlphaTextureByRowsUnderABiasAndThenATexel",
     "llvmpipe (LLVM 15.0.6, 256 bits)",
     alpha8,
     0,
     {"renderer", "copy 0 0 2 3 64 1 biased", "copy 0 1 2 4 64 1 biased", "copy 0 2 2 5 64 1 biased", "gen", "bind 9",
      "copy image" + numbers({alpha8, 2, 3, 1, 1}) + " biased", "bind 5"},
     {"copy 0 0 2 3 64 1 biased", "copy 0 1 2 4 64 1 biased", "copy 0 2 2 5 64 1 biased", "bind 9",
      "copy 0 0 2 3 1 1 biased", "bind 5"}},
    {"SoftpipeCopiesAFourChannelTextureWholeAndThenATexel",
     "softpipe",
     rgba8,
     0,
     {"renderer", "copy 0 0 2 3 64 3", "gen", "bind 9", "copy image" + numbers({alpha8, 2, 3, 1, 1}), "bind 5"},
     {"copy 0 0 2 3 64 3", "bind 9", "copy 0 0 2 3 1 1", "bind 5"}},
    {"WhileAListIsCompiledOnlyTheCopyIsRecorded",
     "llvmpipe (LLVM 15.0.6, 256 bits)",
     alpha8,
     4,
     {"renderer", "copy 0 0 2 3 64 3"},
     {"copy 0 0 2 3 64 3"}},
};

class TextureCopyMend : public ::testing::TestWithParam<MendCase> {
protected:
    void SetUp() override {
        emulation::DriverEntryPoints driver;
        driver.getIntegerv = getIntegerv;
        driver.getString = getString;
        driver.isEnabled = isEnabled;
        driver.procAddress = procAddress;
        emulation::useDriver(driver);
        // The fake is filled before the context is made current, so whatever is asked from then on
        // sees this case's values, and a call noted that early would show up in firstCopy.
        fake = FakeDriver{};
        fake.renderer = GetParam().renderer;
        fake.textureFormat = GetParam().textureFormat;
        fake.listIndex = GetParam().listIndex;
        emulation::contextMadeCurrent(context());
    }
    void TearDown() override {
        emulation::contextMadeCurrent(nullptr);
        // The first two cases build the same handle, 0x1000 + 0x803C, and both expect the renderer
        // to be asked, so what is known of a context must not outlive its case.
        emulation::contextDestroyed(context());
        emulation::useDriver(emulation::DriverEntryPoints{});
    }
    // A context of its own for each case, so that each asks its renderer.
    HGLRC context() { return reinterpret_cast<HGLRC>(0x1000 + 0x10 * GetParam().listIndex + GetParam().textureFormat); }
};

TEST_P(TextureCopyMend, CopiesAsItsRendererNeeds) {
    Functions::glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 3, 64, 3);
    EXPECT_EQ(fake.calls, GetParam().firstCopy);
    EXPECT_EQ(fake.bias, 0.25f) << "the caller's bias is put back";
    // Empties the log but leaves the fake's other state alone, so the second list shows just what
    // the repeated copy does.
    fake.calls.clear();
    Functions::glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 3, 64, 3);
    EXPECT_EQ(fake.calls, GetParam().secondCopy);
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextureCopyMend, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<MendCase>& info) { return std::string(info.param.name); });

}  // namespace
