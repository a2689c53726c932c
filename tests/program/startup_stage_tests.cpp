// Start-up beyond the window: each missing extension, short limit, pbuffer
// step and allocation, and the failures of the releases at shutdown.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace testing_support;

namespace {

// Makes one step of start-up or shutdown fail through environment variables and compares the whole
// log with the records expected up to and after that step. Start-up cases are rows of
// StageFailure, grouped by stage, and share one test body; shutdown cases do the same with
// ShutdownFailure. The expected text is built from constants that grow by one record at a time, so
// a row names the last step that succeeded and adds the error that follows.
struct StageFailure {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string recordsAfterWindow;  // what follows the window's records
};

class StageFailures : public ::testing::TestWithParam<StageFailure> {};

// The program has to end by itself here, as no key is pressed. Even a failed start-up exits with
// 0, so the log and the standard output are what tell it from a good run.
TEST_P(StageFailures, LogExactlyTheirRecordsAndExitZero) {
    TemporaryDirectory directory;
    const RunResult run = runToEnd(directory.path(), GetParam().environment);
    // A row supplies just the middle part: the window's records before it and the closing error
    // after it are the same for all rows.
    const std::string expected = windowRecords + GetParam().recordsAfterWindow + "<!> Demo Initiation failed\n";
    EXPECT_EQ(run.log, expected);
    // Errors are expected on standard output as well as in the log, and nothing else is.
    EXPECT_EQ(run.standardOutput, errorLines(expected));
    EXPECT_TRUE(run.exitedNormally);
    EXPECT_EQ(run.exitCode, 0);
}

// Each constant below adds one line to the one before, in the order the program checks its
// extensions: minmax holds two lines, combiners five. They must stay in this order in the file,
// since constants in one file are initialized from top to bottom and each reads the one above it.
const std::string multitexture = "<-> ARB_multitexture supported!\n";
const std::string minmax = multitexture + "<-> EXT_blend_minmax supported!\n";
const std::string subtract = minmax + "<-> EXT_blend_subtract supported!\n";
const std::string borderClamp = subtract + "<-> ARB_texture_border_clamp supported!\n";
const std::string combiners = borderClamp + "<-> NV_register_combiners supported!\n";
const std::string sixExtensions = combiners + "<-> WGL_ARB_extensions_string supported!\n";
const std::string pbufferExtension = sixExtensions + "<-> WGL_ARB_pbuffer supported!\n";
// The full list comes from the shared expected logs, so these rows and the normal runs agree on
// it.
const std::string allExtensions = extensionRecords;
// This record separates the two later groups: the pbuffer rows fail before it is written, the
// allocation rows after.
const std::string pbufferCreated = allExtensions + "<-> Pbuffer Created: (64 x 32)\n";

// These helpers turn one setting into the environment of a run. Each returns a map with a single
// variable, so a row that needs two, such as ShortUnitsAndNoPbuffer, writes its map out by hand.
std::map<std::string, std::string> hiding(const char* names) { return {{"CALORITH_HIDE_EXTENSIONS", names}}; }
std::map<std::string, std::string> limits(const char* overrides) { return {{"CALORITH_LIMITS", overrides}}; }
// A suffix narrows the failure: wglCreateContext#2 means the second call, and
// wglChoosePixelFormatARB.noMatch a call that finds nothing, as opposed to one that fails.
std::map<std::string, std::string> failing(const char* calls) { return {{"CALORITH_FAIL", calls}}; }
// The value is a size and which allocation of that size fails: 2048#1 stops start-up at the fire
// texture, 2048#2 at the cooling texture that comes after it.
std::map<std::string, std::string> allocationFailing(const char* nth) { return {{"CALORITH_FAIL_ALLOCATION", nth}}; }

// Every row hides an extension and expects the "supported" lines of those checked before it, then
// one error. Hiding the border clamp, for example, leaves three lines and then the error. A new
// extension check in the program shifts the expected text of all rows after it.
INSTANTIATE_TEST_SUITE_P(
    Extensions, StageFailures,
    ::testing::Values(
        StageFailure{"MultitextureMissing", hiding("GL_ARB_multitexture"), "<!> ARB_multitexture unsupported!\n"},
        StageFailure{"MinmaxMissing", hiding("GL_EXT_blend_minmax"),
                     multitexture + "<!> EXT_blend_minmax unsupported!\n"},
        StageFailure{"SubtractMissing", hiding("GL_EXT_blend_subtract"),
                     minmax + "<!> EXT_blend_subtract unsupported!\n"},
        StageFailure{"BorderClampMissing", hiding("GL_ARB_texture_border_clamp"),
                     subtract + "<!> ARB_texture_border_clamp unsupported!\n"},
        StageFailure{"CombinersMissing", hiding("GL_NV_register_combiners"),
                     borderClamp + "<!> NV_register_combiners unsupported!\n"},
        StageFailure{"ExtensionsStringMissing", hiding("WGL_ARB_extensions_string"),
                     combiners + "<!> WGL_ARB_extensions_string unsupported!\n"},
        StageFailure{"PbufferMissing", hiding("WGL_ARB_pbuffer"), sixExtensions + "<!> WGL_ARB_pbuffer unsupported!\n"},
        StageFailure{"PixelFormatMissing", hiding("WGL_ARB_pixel_format"),
                     pbufferExtension + "<!> WGL_ARB_pixel_format unsupported!\n"},
        // Only the first missing extension is reported.
        StageFailure{"TwoMissing", hiding("GL_EXT_blend_subtract GL_ARB_multitexture"),
                     "<!> ARB_multitexture unsupported!\n"}),
    [](const ::testing::TestParamInfo<StageFailure>& info) { return std::string(info.param.name); });

// All rows expect exactly six extension lines, which fixes the place of the limit check between
// the sixth extension and the pbuffer one. BothShort shows that texture units are checked before
// combiners and that the first shortage ends start-up.
INSTANTIATE_TEST_SUITE_P(
    Limits, StageFailures,
    ::testing::Values(
        StageFailure{"ThreeTextureUnits", limits("0x84E2=3"), sixExtensions + "<!> I require at least 4 texture units\n"},
        StageFailure{"TwoGeneralCombiners", limits("0x854D=2"),
                     sixExtensions + "<!> I require at least 3 general register combiners\n"},
        StageFailure{"BothShort", limits("0x84E2=1,0x854D=1"),
                     sixExtensions + "<!> I require at least 4 texture units\n"},
        // The limits are checked before the WGL string is read.
        StageFailure{"ShortUnitsAndNoPbuffer",
                     {{"CALORITH_LIMITS", "0x84E2=2"}, {"CALORITH_HIDE_EXTENSIONS", "WGL_ARB_pbuffer"}},
                     sixExtensions + "<!> I require at least 4 texture units\n"}),
    [](const ::testing::TestParamInfo<StageFailure>& info) { return std::string(info.param.name); });

// The rows follow the steps of making the pbuffer, and all expect the complete extension list
// first. The two choice rows fail in different ways but must give the same message. The context
// row needs #2 because the first context belongs to the window; failing that one would stop
// start-up earlier, with other records.
INSTANTIATE_TEST_SUITE_P(
    Pbuffer, StageFailures,
    ::testing::Values(
        StageFailure{"NoCurrentDC", failing("wglGetCurrentDC"), allExtensions + "<!> Unable to get current Device Context\n"},
        StageFailure{"AttributeListAllocation", allocationFailing("44#1"),
                     allExtensions + "<!> Unable to allocate space for iAttribList\n"},
        StageFailure{"ChoiceFails", failing("wglChoosePixelFormatARB"),
                     allExtensions + "<!> Unable to find a pixel format for the pbuffer\n"},
        StageFailure{"ChoiceFindsNothing", failing("wglChoosePixelFormatARB.noMatch"),
                     allExtensions + "<!> Unable to find a pixel format for the pbuffer\n"},
        StageFailure{"CreateFails", failing("wglCreatePbufferARB"), allExtensions + "<!> Unable to create pbuffer\n"},
        StageFailure{"NoPbufferDC", failing("wglGetPbufferDCARB"),
                     allExtensions + "<!> Unable to get pbuffer's device context\n"},
        StageFailure{"NoPbufferContext", failing("wglCreateContext#2"),
                     allExtensions + "<!> Unable to create pbuffer's rendering context\n"}),
    [](const ::testing::TestParamInfo<StageFailure>& info) { return std::string(info.param.name); });

// These failures come after the pbuffer exists, so its creation record is part of the expected
// text. The order of the rows is the order of the messages' stages: fire texture, cooling texture,
// fuel.
INSTANTIATE_TEST_SUITE_P(
    Allocations, StageFailures,
    ::testing::Values(StageFailure{"FireTextureBlock", allocationFailing("2048#1"),
                                   pbufferCreated + "<!> Unable to create space for initial texture data\n"},
                      StageFailure{"CoolingBlock", allocationFailing("2048#2"),
                                   pbufferCreated + "<!> Unable to create space for cooling texture data\n"},
                      StageFailure{"Fuel", allocationFailing("64#1"),
                                   pbufferCreated + "<!> Unable to allocate memory for fuel\n"}),
    [](const ::testing::TestParamInfo<StageFailure>& info) { return std::string(info.param.name); });

// The accepting side of the limit: the Limits rows above show that 3 units or 2 combiners are
// refused.
TEST(StartupLimits, ExactlyFourUnitsAndThreeCombinersAreEnough) {
    TemporaryDirectory directory;
    const RunResult run = runUntilEscape(directory.path(), limits("0x84E2=4,0x854D=3"));
    EXPECT_EQ(run.log, startupRecords + shutdownRecords);
}

struct ShutdownFailure {
    const char* name;
    // Handed to failing(), so it takes the same names and suffixes as the start-up rows.
    const char* failingCall;
    // All that is logged between the start-up records and the final "Exiting" line, with the error
    // in its place.
    std::string shutdownLog;
};

class ShutdownFailures : public ::testing::TestWithParam<ShutdownFailure> {};

// Start-up must succeed despite the setting, so a row may name only a call, or an occurrence of
// it, that is first reached at shutdown. The last line and the exit code 0 show that the failure
// didn't cut the shutdown short.
TEST_P(ShutdownFailures, AreLoggedAndTheRestOfTheShutdownStillRuns) {
    TemporaryDirectory directory;
    const RunResult run = runUntilEscape(directory.path(), failing(GetParam().failingCall));
    EXPECT_EQ(run.log, startupRecords + GetParam().shutdownLog + "<-> Exiting...\n");
    EXPECT_EQ(run.exitCode, 0);
}

// The pbuffer is released before the window, so its three rows put one error in front of the
// complete window records, and wglDeleteContext#1 is the pbuffer's context while #2 is the
// window's. The later rows spell the window records out because the error replaces one of them.
// The Window row has two errors from one failure: a window class can't be unregistered while a
// window of it still exists.
INSTANTIATE_TEST_SUITE_P(
    Releases, ShutdownFailures,
    ::testing::Values(
        ShutdownFailure{"PbufferContext", "wglDeleteContext#1",
                        "<!> Release of Pbuffer Rendering Context Failed.\n" + windowReleaseRecords},
        ShutdownFailure{"PbufferDC", "wglReleasePbufferDCARB",
                        "<!> Release of Pbuffer Device Context Failed.\n" + windowReleaseRecords},
        ShutdownFailure{"PbufferItself", "wglDestroyPbufferARB", "<!> Unable to destroy pbuffer\n" + windowReleaseRecords},
        ShutdownFailure{"ContextRelease", "wglMakeCurrent.release",
                        "\n<!> Release of DC and RC Failed.\n<-> Rendering Context Released.\n"
                        "<-> Device Context Released.\n<-> hWnd released.\n<-> Class unregistered.\n"},
        ShutdownFailure{"ContextDeletion", "wglDeleteContext#2",
                        "\n<-> DC and RC released.\n<!> Release Rendering Context Failed.\n"
                        "<-> Device Context Released.\n<-> hWnd released.\n<-> Class unregistered.\n"},
        ShutdownFailure{"DeviceContext", "ReleaseDC",
                        "\n<-> DC and RC released.\n<-> Rendering Context Released.\n"
                        "<!> Release of Device Context Failed.\n<-> hWnd released.\n<-> Class unregistered.\n"},
        ShutdownFailure{"Window", "DestroyWindow",
                        "\n<-> DC and RC released.\n<-> Rendering Context Released.\n"
                        "<-> Device Context Released.\n<!> Could not release hWnd\n"
                        "<!> Could Not Unregister Class.\n"},
        ShutdownFailure{"Class", "UnregisterClassA",
                        "\n<-> DC and RC released.\n<-> Rendering Context Released.\n"
                        "<-> Device Context Released.\n<-> hWnd released.\n<!> Could Not Unregister Class.\n"}),
    [](const ::testing::TestParamInfo<ShutdownFailure>& info) { return std::string(info.param.name); });

}  // namespace
