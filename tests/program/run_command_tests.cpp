// The README's run command on a machine without a display: after building,
// it runs the program through tools/preview, which saves the first picture
// a newcomer sees in a folder of its own and says where; every wait of the
// preview is bounded.
#include "tests/support/frame_picture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

bool previewToolsInstalled() {
    return std::system("command -v xdotool >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") == 0;
}

// Runs tools/preview from `workingDirectory` without a display, bounded so
// that a preview that hangs fails the test ("exit 124"); the output ends
// with "exit N".
std::string preview(const std::string& workingDirectory, const std::string& arguments,
                    const std::string& environment = "") {
    return commandOutput("cd '" + workingDirectory + "' && env -u DISPLAY -u XAUTHORITY " + environment +
                         " timeout 300 '" CALORITH_SOURCE_DIR "/tools/preview' " + arguments +
                         " 2>&1; echo \"exit $?\"");
}

void expectAPreviewPicture(const std::string& folder) {
    const std::string png = folder + "/screen000.png";
    ASSERT_TRUE(fs::exists(png));
    EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1A\n");
    const FramePicture frame = readFramePicture(png, "", folder + "/preview.rgb");
    ASSERT_TRUE(frame.read);
    EXPECT_GT(frame.yellowTextTopLeft, 50) << "the FPS text lies at the top left";
    EXPECT_GT(frame.redNearBottom, frame.redNearTop) << "the fire burns from the bottom";
    EXPECT_NE(readFile(folder + "/Error Log.txt").find("<-> Exiting...\n"), std::string::npos);
}

TEST(RunCommand, WithoutADisplayThePreviewIsSavedTheRightWayUpInTheFolderNamedAndItsPathPrinted) {
    if (!previewToolsInstalled()) GTEST_SKIP() << "xdotool or ImageMagick is not installed";
    TemporaryDirectory here, place;
    const std::string folder = place.file("pictures");
    const std::string output = preview(here.path(), "'" CALORITH_PROGRAM "' '" + folder + "'");
    EXPECT_EQ(output, "Preview saved: " + folder + "/screen000.png (and screen000.tga)\nexit 0\n");
    expectAPreviewPicture(folder);
    EXPECT_TRUE(fs::is_empty(here.path())) << "nothing is left in the directory it was run from";
}

TEST(RunCommand, ThePreviewGoesBesideTheProgramUnlessAFolderIsNamed) {
    if (!previewToolsInstalled()) GTEST_SKIP() << "xdotool or ImageMagick is not installed";
    TemporaryDirectory here, build;
    fs::copy_file(CALORITH_PROGRAM, build.file("calorith"));
    const std::string output = preview(here.path(), "'" + build.file("calorith") + "'");
    EXPECT_EQ(output, "Preview saved: " + build.file("preview") + "/screen000.png (and screen000.tga)\nexit 0\n");
    expectAPreviewPicture(build.file("preview"));
    EXPECT_TRUE(fs::is_empty(here.path())) << "nothing is left in the directory it was run from";
}

// A program that never shows its picture, or whose keys are lost: the
// preview says what it waited for, stops the program and fails.
struct LostPreview {
    const char* name;
    const char* program;
    const char* environment;
    const char* says;  // the message's text after "tools/preview: "
};

const LostPreview lostPreviews[] = {
    {"WindowNeverShown", CALORITH_PREVIEW_FIXTURE, "CALORITH_PREVIEW_FIXTURE=hidden",
     "waited 3 s for its window \"Calorith\"; stopping Calorith"},
    {"ScreenshotKeyLost", CALORITH_PREVIEW_FIXTURE, "CALORITH_PREVIEW_FIXTURE=deaf",
     "waited 3 s for the screenshot F1 saves; stopping Calorith"},
    {"EscapeLost", CALORITH_PREVIEW_FIXTURE, "CALORITH_PREVIEW_FIXTURE=stays",
     "waited 3 s for Calorith to end after Esc; stopping Calorith"},
    {"StartUpFailed", CALORITH_TESTBUILD, "CALORITH_FAIL=RegisterClassA",
     "Calorith ended with exit code 1 while waiting for its window \"Calorith\";"},
};

void PrintTo(const LostPreview& lost, std::ostream* out) { *out << lost.name; }

class PreviewWaits : public testing::TestWithParam<LostPreview> {};

TEST_P(PreviewWaits, AreBoundedAndSayWhatTheyWaitedFor) {
    if (!previewToolsInstalled()) GTEST_SKIP() << "xdotool or ImageMagick is not installed";
    const LostPreview& lost = GetParam();
    TemporaryDirectory here;
    const std::string folder = here.file("preview");
    const std::string output = preview(here.path(), std::string("'") + lost.program + "' '" + folder + "'",
                                       std::string("CALORITH_PREVIEW_WAIT=3 ") + lost.environment);
    EXPECT_NE(output.find(std::string("tools/preview: ") + lost.says), std::string::npos) << output;
    EXPECT_NE(output.find("see " + folder + "/Error Log.txt"), std::string::npos) << output;
    EXPECT_EQ(output.substr(output.rfind("exit ")), "exit 1\n") << output;
    const std::string pid = readFile(folder + "/fixture.pid");
    if (!pid.empty()) {
        EXPECT_EQ(kill(std::atoi(pid.c_str()), 0), -1) << "the program was left running";
        EXPECT_EQ(errno, ESRCH);
    }
}

INSTANTIATE_TEST_SUITE_P(RunCommand, PreviewWaits, testing::ValuesIn(lostPreviews),
                         [](const testing::TestParamInfo<LostPreview>& info) { return info.param.name; });

}  // namespace
