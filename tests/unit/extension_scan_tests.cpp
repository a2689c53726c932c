// The whole-token scan that decides whether an extension is listed.
#include "gl/extensions.h"

#include <gtest/gtest.h>

namespace {

struct ScanCase {
    const char* extensionString;
    const char* name;
    bool listed;
};

class ExtensionScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ExtensionScan, FindsOnlyWholeTokens) {
    const ScanCase& scan = GetParam();
    EXPECT_EQ(extensionListed(scan.extensionString, scan.name), scan.listed)
        << "\"" << (scan.extensionString ? scan.extensionString : "(null)") << "\" / " << scan.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionScan,
    ::testing::Values(ScanCase{"GL_EXT_blend_minmax GL_ARB_multitexture", "GL_ARB_multitexture",
                               true},                                                 // last, no space
                      ScanCase{"GL_ARB_multitexture ", "GL_ARB_multitexture", true},  // trailing space
                      ScanCase{"GL_ARB_multitexture GL_EXT_blend_minmax", "GL_ARB_multitexture", true},  // first
                      ScanCase{"GL_ARB_multitexture_extra", "GL_ARB_multitexture", false},               // longer name
                      ScanCase{"XGL_ARB_multitexture", "GL_ARB_multitexture", false},      // suffix of a name
                      ScanCase{"GL_ARB_multitex GL_ARB", "GL_ARB_multitexture", false},    // prefix of the name
                      ScanCase{"gl_arb_multitexture", "GL_ARB_multitexture", false},       // other case
                      ScanCase{"", "GL_ARB_multitexture", false},                          // empty
                      ScanCase{nullptr, "GL_ARB_multitexture", false},                     // null
                      ScanCase{"GL_A  GL_ARB_multitexture", "GL_ARB_multitexture", true},  // two spaces
                      ScanCase{" GL_ARB_multitexture", "GL_ARB_multitexture", true},       // leading space
                      ScanCase{"GL_A  GL_B", "GL_B", true}, ScanCase{"  ", "GL_B", false},
                      ScanCase{"GL_ARB_multitexture\tGL_B", "GL_B", false},    // only space separates
                      ScanCase{"WGL_ARB_pbuffer", "GL_ARB_pbuffer", false},    // WGL name, GL search
                      ScanCase{"GL_ARB_pbuffer", "WGL_ARB_pbuffer", false}));  // GL name, WGL search

}  // namespace
