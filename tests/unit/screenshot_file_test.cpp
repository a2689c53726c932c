/*
 * Checks which file a screenshot gets and which bytes go into it. The naming tests fill a
 * ScratchDirectory with entries, let claimScreenshotFile choose a name and hand back an open
 * stream, then examine the folder itself. The layout tests give writeTgaImage an unnamed temporary
 * stream and compare what is read back. File names here are relative, so a ScratchDirectory has to
 * exist before the first file is written, or the entries land in the folder the tests were started
 * from.
 */
#include "framework/screenshot_file.h"

#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pads the number to three digits, so 7 gives "screen007.tga": 13 characters and the terminator,
// within the 16 bytes.
std::string screenshotName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "screen%03d.tga", number);
    return name;
}

struct NamingCase {
    const char* name;
    std::vector<int> present;
    const char* expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside NamingCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const NamingCase& c, std::ostream* out) { *out << c.name; }

std::vector<int> numbersBelow(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(i);
    return numbers;
}

// The numbers {0, 1, 3} must give 002: a search that took one past the highest would give 004.
// Each case name becomes part of a test name, so it must be unique and free of spaces and
// punctuation.
const NamingCase namingCases[] = {
    {"NoneYet", {}, "screen000.tga"},
    {"AfterTheFirst", {0}, "screen001.tga"},
    {"FirstGapNotAfterTheHighest", {0, 1, 3}, "screen002.tga"},
    {"GapAtTheStart", {1, 2}, "screen000.tga"},
    {"LastNameLeft", numbersBelow(999), "screen999.tga"},
};

class ScreenshotNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(ScreenshotNaming, CreatesTheFirstFreeName) {
    ScratchDirectory scratch;
    for (int number : GetParam().present) writeFile(screenshotName(number), "old");
    char name[screenshotNameSize];
    std::FILE* file = nullptr;
    // An assertion that stops the test, because the lines below write to the stream and close it.
    ASSERT_EQ(claimScreenshotFile(name, file), NameClaim::created);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(name, GetParam().expected);
    std::fputs("new", file);
    // The text may sit in the stream's buffer until the close, so the file is read back only
    // afterwards.
    std::fclose(file);
    EXPECT_TRUE(holds(name, "new"));
    for (int number : GetParam().present) EXPECT_TRUE(holds(screenshotName(number), "old"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotNaming, testing::ValuesIn(namingCases),
                         [](const testing::TestParamInfo<NamingCase>& info) { return info.param.name; });

TEST(ScreenshotNames, AllThousandTakenClaimsNothing) {
    ScratchDirectory scratch;
    for (int number = 0; number < 1000; ++number) writeFile(screenshotName(number), "old");
    // Left uninitialised on purpose of the check below: an empty name can only have been put there
    // by the call.
    char name[screenshotNameSize];
    std::FILE* file = nullptr;
    EXPECT_EQ(claimScreenshotFile(name, file), NameClaim::allTaken);
    EXPECT_EQ(file, nullptr);
    EXPECT_STREQ(name, "");
    for (int number = 0; number < 1000; ++number) ASSERT_TRUE(holds(screenshotName(number), "old")) << number;
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path), fs::directory_iterator()), 1000);
}

// Whatever kind of entry holds a name, it is neither opened for writing nor
// followed.
TEST(ScreenshotNames, EveryKindOfExistingEntryIsTaken) {
    ScratchDirectory scratch;
    fs::create_directory("screen000.tga");
    // The target does not exist, so an open that followed this link would create ghost.tga; the
    // test looks for that at the end.
    fs::create_symlink("ghost.tga", "screen001.tga");
    writeFile("victim.tga", "keep");
    fs::create_symlink("victim.tga", "screen002.tga");
    // A link to itself can never be resolved, yet it occupies its name like the three entries
    // before it.
    fs::create_symlink("screen003.tga", "screen003.tga");
    char name[screenshotNameSize];
    std::FILE* file = nullptr;
    ASSERT_EQ(claimScreenshotFile(name, file), NameClaim::created);
    std::fclose(file);
    EXPECT_STREQ(name, "screen004.tga");
    // symlink_status looks at the entry itself, so even a link left under this name would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status("ghost.tga")));
    EXPECT_TRUE(holds("victim.tga", "keep"));
    EXPECT_TRUE(fs::is_directory("screen000.tga"));
}

// A directory that has gone away refuses every new entry, even for root.
TEST(ScreenshotNames, NameThatCannotBeCreatedIsReported) {
    ScratchDirectory scratch;
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(scratch.path / "gone");
    char name[screenshotNameSize];
    // A non-null start value, never dereferenced: finding null afterwards shows that the call
    // itself cleared the pointer on failure.
    std::FILE* file = reinterpret_cast<std::FILE*>(&name);
    EXPECT_EQ(claimScreenshotFile(name, file), NameClaim::cannotCreate);
    EXPECT_EQ(file, nullptr);
    EXPECT_STREQ(name, "screen000.tga");
    fs::current_path(scratch.path);
}

struct LayoutCase {
    int width;
    int height;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class TgaLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(TgaLayout, HeaderThenPixelsAsGiven) {
    const int width = GetParam().width;
    const int height = GetParam().height;
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    // Multiplying by 7 alone would repeat every 256 bytes; the second term shifts the pattern.
    // Byte 0 is 0 and byte 256 is 1 (1792 + 1, cut to eight bits), so a block written out of place
    // shows up.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7 + i / 251);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    writeTgaImage(file, width, height, pixels.data());
    std::fflush(file);
    // The position after the last write is the file's length, so it must be read before the
    // rewind.
    const long size = std::ftell(file);
    std::rewind(file);
    std::vector<unsigned char> written(static_cast<std::size_t>(size));
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), file), written.size());
    std::fclose(file);

    ASSERT_EQ(size, 18 + long(width) * height * 4);
    // Width and height are stored low byte first: 513 becomes 1, 2 and 258 becomes 2, 1. The 0x20
    // is 32 bits for each pixel, matching the four bytes counted above.
    const std::vector<unsigned char> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               static_cast<unsigned char>(width & 0xFF),
                                               static_cast<unsigned char>(width >> 8),
                                               static_cast<unsigned char>(height & 0xFF),
                                               static_cast<unsigned char>(height >> 8),
                                               0x20, 0};
    EXPECT_EQ(std::vector<unsigned char>(written.begin(), written.begin() + 18), header);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), written.begin() + 18));
}

// In 513 by 258 all the size bytes are non-zero and the two orders differ, so swapped bytes or a
// lost high byte cannot pass.
INSTANTIATE_TEST_SUITE_P(Sizes, TgaLayout, testing::Values(LayoutCase{320, 240}, LayoutCase{513, 258},
                                                           LayoutCase{1, 1}, LayoutCase{1280, 1024}));

TEST(TgaLayout, WindowOf320By240GivesTheDocumentedFileSize) {
    std::vector<unsigned char> pixels(320 * 240 * 4);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    writeTgaImage(file, 320, 240, pixels.data());
    std::fflush(file);
    EXPECT_EQ(std::ftell(file), 307218);
    std::fclose(file);
}

// The count is in pixels, not bytes: 2 covers the first eight bytes. The fourth byte of each pixel
// stays, and the third pixel is there to show that nothing past the count is touched.
TEST(TgaPixels, RedAndBlueTradePlacesInEveryPixel) {
    std::vector<unsigned char> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    swapRedAndBlue(pixels.data(), 2);
    EXPECT_EQ(pixels, (std::vector<unsigned char>{3, 2, 1, 4, 7, 6, 5, 8, 9, 10, 11, 12}));
}

}  // namespace
