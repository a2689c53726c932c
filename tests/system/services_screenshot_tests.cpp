/*
 * Saves the back buffer of a real GL window with window.saveScreenshot and checks the resulting
 * files and log lines. The fixture opens the log in a scratch directory and draws a known picture;
 * the tests then save, some after arranging names, permissions or a failing allocation, and look
 * at what is on disk. Relative names and scratch.path must lead to the same place, so the scratch
 * directory has to stay the working directory. expectedColour and drawTestImage describe one
 * picture and have to change together.
 */
#include "tests/system/services_gl_context.h"

#include "log/error_log.h"
#include "platform/linux/seams/seams_control.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int width = 320;
const int height = 240;
const uid_t nobody = 65534;

struct Rgb {
    unsigned char red, green, blue;
    bool operator==(const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

// The test image, by GL coordinates (y up): red in the top-left corner
// block, blue in the bottom-right one, a green pixel in the bottom-left
// corner and a white one in the top-right corner, black elsewhere.
Rgb expectedColour(int x, int glY) {
    // No two of these areas overlap and the four corners differ, so a mirrored, upside-down or
    // red-blue swapped image cannot match. Upside down, the green pixel at (0, 0) would turn up at
    // (0, 239), where red is due.
    if (x == 0 && glY == 0) return {0, 255, 0};
    if (x == width - 1 && glY == height - 1) return {255, 255, 255};
    if (x < 100 && glY >= 140) return {255, 0, 0};
    if (x >= 220 && glY < 60) return {0, 0, 255};
    return {0, 0, 0};
}

void fillRect(int x, int y, int w, int h, float r, float g, float b) {
    // glClear obeys the scissor box but no matrix, colour or lighting state, so it fills exact
    // pixels. With GL_SCISSOR_TEST off it would clear the whole buffer.
    glScissor(x, y, w, h);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawTestImage() {
    glEnable(GL_SCISSOR_TEST);
    // Black covers everything, so it has to come first. Scissor rows count from the bottom: 140 to
    // 239 are the top 100.
    fillRect(0, 0, width, height, 0, 0, 0);
    fillRect(0, 140, 100, 100, 1, 0, 0);
    fillRect(220, 0, 100, 60, 0, 0, 1);
    fillRect(0, 0, 1, 1, 0, 1, 0);
    fillRect(width - 1, height - 1, 1, 1, 1, 1, 1);
    glDisable(GL_SCISSOR_TEST);
}

std::string screenshotName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "screen%03d.tga", number);
    return name;
}

std::string savedLines(const std::string& name) {
    return "<-> Saving " + name + "\n<-> Saved Screenshot: " + name + "\n";
}

// Permission checks do not apply to root; a root test run takes the
// unprivileged user's identity for the call under test.
class AsUnprivilegedUser {
public:
    // Only the effective user id changes, so a process started as root can take it back in the
    // destructor. A run that is not root switches nothing and restores nothing.
    AsUnprivilegedUser() : switched(geteuid() == 0 && seteuid(nobody) == 0) {}
    ~AsUnprivilegedUser() {
        if (switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool switched;
};

// What the unprivileged identity would own, when running as root.
void giveToUnprivilegedUser(const fs::path& path) {
    // lchown acts on a link itself, not on its target. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(path.c_str(), nobody, nobody), 0) << path;
    }
}

class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        seams::resetAll();
        ASSERT_TRUE(gl.open(width, height));
        errorLog.open("Error Log.txt");
        drawTestImage();
    }
    void TearDown() override { seams::resetAll(); }

    static std::string log() { return testing_support::readFile("Error Log.txt"); }

    ScratchDirectory scratch;
    RawGLWindow gl;
};

TEST_F(Screenshot, SuccessiveSavesTakeSuccessiveNames) {
    window.saveScreenshot();
    window.saveScreenshot();
    EXPECT_TRUE(fs::exists("screen000.tga"));
    EXPECT_TRUE(fs::exists("screen001.tga"));
    EXPECT_FALSE(fs::exists("screen002.tga"));
    EXPECT_EQ(log(), savedLines("screen000.tga") + savedLines("screen001.tga"));
}

TEST_F(Screenshot, FileIsTheHeaderThenTheBackBufferInBgraBottomRowFirst) {
    std::vector<unsigned char> expected = gl.readBack();
    for (std::size_t i = 0; i < expected.size(); i += 4) std::swap(expected[i], expected[i + 2]);
    window.saveScreenshot();

    const std::string file = testing_support::readFile("screen000.tga");
    // 18 header bytes and 320 * 240 * 4 = 307200 bytes of pixels.
    ASSERT_EQ(file.size(), 307218u);
    // The length is given because the literal holds zero bytes, at the first of which the string
    // would otherwise end.
    const std::string header("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x40\x01\xf0\x00\x20\x00", 18);
    EXPECT_EQ(file.substr(0, 18), header);
    // The size check above keeps this read inside the file. Without the cast, bytes above 127
    // would compare as negative numbers where char is signed.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const unsigned char*>(file.data()) + 18));
    // The first pixel stored is the window's bottom-left one: green.
    EXPECT_EQ(file.substr(18, 3), std::string("\x00\xff\x00", 3));
}

TEST_F(Screenshot, ImageMagickReadsItTheRightWayUp) {
    window.saveScreenshot();
    const std::string tga = (scratch.path / "screen000.tga").string();
    const std::string raw = (scratch.path / "pixels.rgb").string();
    const std::string size = (scratch.path / "size.txt").string();
    ASSERT_EQ(std::system(("identify -format '%m %w %h %[orientation]' '" + tga + "' > '" + size + "'").c_str()), 0);
    EXPECT_TRUE(holds(size, "TGA 320 240 BottomLeft"));
    // ImageMagick keeps the stored row order and records the origin the
    // header declares as the orientation; -auto-orient applies it.
    ASSERT_EQ(std::system(("convert '" + tga + "' -auto-orient -depth 8 'rgb:" + raw + "'").c_str()), 0);

    const std::string pixels = testing_support::readFile(raw);
    ASSERT_EQ(pixels.size(), std::size_t(width) * height * 3);
    int wrong = 0;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const char* p = &pixels[(std::size_t(row) * width + x) * 3];
            const Rgb seen{static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]),
                           static_cast<unsigned char>(p[2])};
            // Rows come top first from the viewer.
            if (!(seen == expectedColour(x, height - 1 - row)) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << row << " from the top";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Screenshot, TakesTheFirstGap) {
    for (int number : {0, 1, 3}) testing_support::writeText(screenshotName(number), "old");
    window.saveScreenshot();
    EXPECT_EQ(testing_support::readFile("screen002.tga").size(), 307218u);
    for (int number : {0, 1, 3}) EXPECT_TRUE(holds(screenshotName(number), "old"));
    EXPECT_EQ(log(), savedLines("screen002.tga"));
}

TEST_F(Screenshot, WithAllThousandPresentEveryCallLogsNoSpaceAndWritesNothing) {
    for (int number = 0; number < 1000; ++number) testing_support::writeText(screenshotName(number), "old");
    window.saveScreenshot();
    window.saveScreenshot();
    EXPECT_EQ(log(), "<!> No space to save screenshot - 0-999 exist\n"
                     "<!> No space to save screenshot - 0-999 exist\n");
    for (int number = 0; number < 1000; ++number) ASSERT_TRUE(holds(screenshotName(number), "old")) << number;
    // The 1000 old files and the log make 1001 entries; a further file under any name would show
    // here.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path), fs::directory_iterator()), 1001);
}

TEST_F(Screenshot, ExistingNamesAreNeverReplacedOrFollowed) {
    // Names 000 to 003 are each taken in a different way: a file that cannot be read, one that
    // cannot be written, a link to a file and a link to nothing. A check that follows links would
    // take 003 for free, yet 004 is the first free name.
    testing_support::writeText("screen000.tga", "unreadable");
    giveToUnprivilegedUser("screen000.tga");
    fs::permissions("screen000.tga", fs::perms::owner_write);
    testing_support::writeText("screen001.tga", "read-only");
    fs::permissions("screen001.tga", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    testing_support::writeText("victim.txt", "victim");
    giveToUnprivilegedUser("victim.txt");
    fs::create_symlink("victim.txt", "screen002.tga");
    fs::create_symlink("ghost.txt", "screen003.tga");
    // The unprivileged identity needs to create files here and to write to a log that the test's
    // own user created.
    fs::permissions(scratch.path, fs::perms::all);
    fs::permissions("Error Log.txt", fs::perms::all);
    {
        AsUnprivilegedUser unprivileged;
        window.saveScreenshot();
    }
    EXPECT_EQ(log(), savedLines("screen004.tga"));
    EXPECT_EQ(testing_support::readFile("screen004.tga").size(), 307218u);
    // Only root reads a write-only file; its owner, whoever runs the test,
    // may make it readable again.
    fs::permissions("screen000.tga", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_TRUE(holds("screen000.tga", "unreadable"));
    EXPECT_TRUE(holds("screen001.tga", "read-only"));
    EXPECT_TRUE(holds("victim.txt", "victim"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("ghost.txt")));
}

TEST_F(Screenshot, FileThatCannotBeCreatedIsLoggedByNameAndNothingIsWritten) {
    fs::permissions("Error Log.txt", fs::perms::all);
    // Without write permission on the directory no file can be created, yet the log, which exists
    // already and is writable itself, still takes its lines.
    fs::permissions(scratch.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    {
        AsUnprivilegedUser unprivileged;
        window.saveScreenshot();
    }
    EXPECT_EQ(log(), "<-> Saving screen000.tga\n<!> Unable to create screenshot file screen000.tga: access denied\n");
    EXPECT_FALSE(fs::exists("screen000.tga"));
}

TEST_F(Screenshot, PixelBlockThatCannotBeAllocatedLeavesNoFile) {
    seams::failAllocation(1);
    window.saveScreenshot();
    EXPECT_EQ(log(), "<-> Saving screen000.tga\n<!> Unable to allocate memory for screen data\n");
    EXPECT_FALSE(fs::exists("screen000.tga"));
    seams::failAllocation(0);
    // The failed save left no file, so number 000 is still free and is used now.
    window.saveScreenshot();
    EXPECT_EQ(testing_support::readFile("screen000.tga").size(), 307218u);
}

}  // namespace
