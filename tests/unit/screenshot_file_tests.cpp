/*
 * Checks how screenshots are named and written, with real files in a fresh scratch directory for
 * each case that touches the disk. The naming tests fill some of the names screen000.tga to
 * screen999.tga and ask findFreeScreenshotName for the first one left. The saving tests then put
 * something in the way, at the final name or at the temporary one, and look at the step that
 * failed, at what was there before and at the number of entries in the folder. That count is what
 * reveals a forgotten temporary file. The last tests compare the written bytes with the TGA layout
 * and check the swap of colour channels.
 */
#include "framework/screenshot_file.h"

#include "tests/unit/processes_at_once.h"
#include "tests/unit/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Spells the names independently of the code under test. Number 7 gives "screen007.tga", 13
// characters and the terminator, which fits the 16 bytes.
std::string screenshotName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "screen%03d.tga", number);
    return name;
}

// The numbers already taken when the search starts, and the name it must then find.
struct NamingCase {
    const char* name;
    std::vector<int> present;
    const char* expected;
};

void PrintTo(const NamingCase& c, std::ostream* out) { *out << c.name; }

// Counts files, directories and links alike, dangling ones included, without descending into
// subdirectories. A leftover of whatever kind therefore shows in the total.
std::size_t entriesIn(const fs::path& directory) {
    return std::size_t(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

// Both ends are included: takeNames(0, 0) takes exactly one name.
void takeNames(int first, int last) {
    for (int number = first; number <= last; ++number) testing_support::writeText(screenshotName(number), "old");
}

std::vector<int> numbersBelow(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(i);
    return numbers;
}

// With 0, 1 and 3 taken the answer is 2, the first gap, and not 4, the number after the highest.
// With 1 and 2 taken it is 0.
const NamingCase namingCases[] = {
    {"NoneYet", {}, "screen000.tga"},
    {"AfterTheFirst", {0}, "screen001.tga"},
    {"FirstGapNotAfterTheHighest", {0, 1, 3}, "screen002.tga"},
    {"GapAtTheStart", {1, 2}, "screen000.tga"},
    {"LastNameLeft", numbersBelow(999), "screen999.tga"},
};

class ScreenshotNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(ScreenshotNaming, FindsTheFirstFreeNameAndSavesThereAlone) {
    ScratchDirectory scratch;
    for (int number : GetParam().present) testing_support::writeText(screenshotName(number), "old");
    char name[screenshotNameSize];
    ASSERT_TRUE(findFreeScreenshotName(name));
    EXPECT_STREQ(name, GetParam().expected);
    const unsigned char pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(saveTgaFile(name, 1, 1, pixel).saved());
    // One pixel of 4 bytes after the 18 bytes of the header.
    EXPECT_EQ(fs::file_size(name), 22u);
    for (int number : GetParam().present) EXPECT_TRUE(holds(screenshotName(number), "old"));
    // The earlier screenshots and the new one, nothing else.
    EXPECT_EQ(entriesIn(scratch.path), GetParam().present.size() + 1) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotNaming, testing::ValuesIn(namingCases),
                         [](const testing::TestParamInfo<NamingCase>& info) { return info.param.name; });

TEST(ScreenshotNames, AllThousandTakenFindsNothing) {
    ScratchDirectory scratch;
    takeNames(0, 999);
    char name[screenshotNameSize];
    EXPECT_FALSE(findFreeScreenshotName(name));
    // A failed search leaves an empty string in the buffer, not the last name it tried.
    EXPECT_STREQ(name, "");
    // ASSERT stops at the first damaged file, where EXPECT could report up to a thousand of them.
    for (int number = 0; number < 1000; ++number) ASSERT_TRUE(holds(screenshotName(number), "old")) << number;
    EXPECT_EQ(entriesIn(scratch.path), 1000u);
}

// Whatever kind of entry holds a name, it is taken: neither opened for
// writing nor followed.
TEST(ScreenshotNames, EveryKindOfExistingEntryIsTaken) {
    ScratchDirectory scratch;
    fs::create_directory("screen000.tga");
    // A check that follows links would find nothing behind this one and call the name free; saving
    // there could then create ghost.tga.
    fs::create_symlink("ghost.tga", "screen001.tga");
    testing_support::writeText("victim.tga", "keep");
    fs::create_symlink("victim.tga", "screen002.tga");
    // A link to itself cannot be resolved at all: following it ends in an error other than "not
    // found", and that must count as taken too.
    fs::create_symlink("screen003.tga", "screen003.tga");
    char name[screenshotNameSize];
    ASSERT_TRUE(findFreeScreenshotName(name));
    EXPECT_STREQ(name, "screen004.tga");
    const unsigned char pixel[4] = {};
    ASSERT_TRUE(saveTgaFile(name, 1, 1, pixel).saved());
    // The save went to screen004.tga, so nothing may have appeared behind the dangling link, nor
    // changed in the file behind the other one.
    EXPECT_FALSE(fs::exists(fs::symlink_status("ghost.tga")));
    EXPECT_TRUE(holds("victim.tga", "keep"));
    EXPECT_TRUE(fs::is_directory("screen000.tga"));
}

// A name taken between the search and the save (another program, a link
// planted meanwhile) is never replaced: the save fails at its last step
// and leaves nothing of its own behind.
TEST(ScreenshotSave, ANameTakenMeanwhileIsNeverReplaced) {
    // A way of occupying the name. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    struct Taken {
        const char* what;
        void (*take)(const char* name);
    };
    const Taken cases[] = {
        {"a file", [](const char* name) { testing_support::writeText(name, "old"); }},
        {"a dangling link", [](const char* name) { fs::create_symlink("ghost.tga", name); }},
        {"a directory", [](const char* name) { fs::create_directory(name); }},
    };
    for (const Taken& taken : cases) {
        SCOPED_TRACE(taken.what);
        // Made anew in each round, so that every case starts from an empty folder and the count of
        // entries below holds for it alone.
        ScratchDirectory scratch;
        taken.take("screen000.tga");
        const unsigned char pixel[4] = {};
        const SaveOutcome outcome = saveTgaFile("screen000.tga", 1, 1, pixel);
        // The failure comes at the naming step, after the pixels were written under the temporary
        // name, which is why the count below matters.
        EXPECT_EQ(outcome.failedStep, SaveStep::naming);
        EXPECT_STREQ(fileErrorReason(outcome.errorCode), "the name is taken");
        EXPECT_EQ(entriesIn(scratch.path), 1u) << "the temporary file was left";
        // Only the plain file has contents to compare. The status is taken without following
        // links, so the dangling link and the directory skip this check.
        if (fs::is_regular_file(fs::symlink_status("screen000.tga"))) {
            EXPECT_TRUE(holds("screen000.tga", "old"));
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status("ghost.tga")));
    }
}

// A file left under the temporary name (a process killed while writing,
// whose id this one now has) is not written through, and the screenshot is
// written under the next temporary name; only when every one is taken does
// the creation fail.
TEST(ScreenshotSave, AnEntryUnderTheTemporaryNameIsNeverWrittenThrough) {
    ScratchDirectory scratch;
    char temporary[64];
    // Without an attempt number this gives the name the save tries first. It is asked for in the
    // same process that saves, since the name depends on the process.
    temporaryNameFor("screen000.tga", temporary, sizeof temporary);
    testing_support::writeText("victim.txt", "keep");
    fs::create_symlink("victim.txt", temporary);
    const unsigned char pixel[4] = {};
    const SaveOutcome outcome = saveTgaFile("screen000.tga", 1, 1, pixel);
    EXPECT_EQ(outcome.failedStep, SaveStep::none);
    EXPECT_TRUE(holds("victim.txt", "keep"));
    // The link itself stays as well: the save neither removes it nor replaces it to get at the
    // name.
    EXPECT_TRUE(fs::is_symlink(temporary));
    EXPECT_EQ(fs::file_size("screen000.tga"), 18u + 4u);
    // victim.txt, the link under the temporary name and the finished screenshot.
    EXPECT_EQ(entriesIn(scratch.path), 3u) << "a temporary file was left";
}

TEST(ScreenshotSave, EveryTemporaryNameTakenStopsTheCreation) {
    ScratchDirectory scratch;
    // Attempts 0 to 9 are all the temporary names a save tries. If that number grows, this loop
    // has to grow with it, or the save finds a free name and succeeds.
    for (int attempt = 0; attempt < 10; ++attempt) {
        char temporary[64];
        temporaryNameFor("screen000.tga", temporary, sizeof temporary, attempt);
        testing_support::writeText(temporary, "keep");
    }
    const unsigned char pixel[4] = {};
    const SaveOutcome outcome = saveTgaFile("screen000.tga", 1, 1, pixel);
    EXPECT_EQ(outcome.failedStep, SaveStep::creation);
    EXPECT_STREQ(fileErrorReason(outcome.errorCode), "the name is taken");
    EXPECT_FALSE(fs::exists(fs::symlink_status("screen000.tga")));
    // Just the ten planted files: the failed save added nothing.
    EXPECT_EQ(entriesIn(scratch.path), 10u);
}

// Another program in the folder that names its screenshot first, under the
// name this one found free: the file goes on to the first name free by
// then, and nothing of the other's is touched.
TEST(ScreenshotFileSave, ANameTakenMeanwhileGivesWayToTheFirstFreeName) {
    // Here presentBefore is taken before the search, while take occupies the very name the search
    // found. The expected name is the one the save must end up with.
    struct Taken {
        const char* what;
        std::vector<int> presentBefore;
        void (*take)(const char* name);
        const char* expected;
    };
    // In the case before a gap, 1 and 3 are present and the search finds 0; once that is taken, 2
    // is the first free name. In the last case 0 to 997 are present, 998 is found and taken, and
    // 999 is left.
    const Taken cases[] = {
        {"a file", {}, [](const char* name) { testing_support::writeText(name, "old"); }, "screen001.tga"},
        {"a dangling link", {}, [](const char* name) { fs::create_symlink("ghost.tga", name); }, "screen001.tga"},
        {"a directory", {}, [](const char* name) { fs::create_directory(name); }, "screen001.tga"},
        {"a file before a gap",
         {1, 3},
         [](const char* name) { testing_support::writeText(name, "old"); },
         "screen002.tga"},
        {"the last name", numbersBelow(998), [](const char* name) { testing_support::writeText(name, "old"); },
         "screen999.tga"},
    };
    for (const Taken& taken : cases) {
        SCOPED_TRACE(taken.what);
        ScratchDirectory scratch;
        for (int number : taken.presentBefore) testing_support::writeText(screenshotName(number), "old");
        char name[screenshotNameSize];
        ASSERT_TRUE(findFreeScreenshotName(name));
        // Copied because saveScreenshotFile writes the name it finally used into the same buffer,
        // and the checks below need the one given up.
        const std::string found = name;
        taken.take(name);
        const unsigned char pixel[4] = {1, 2, 3, 4};
        const SaveOutcome outcome = saveScreenshotFile(name, 1, 1, pixel);
        EXPECT_EQ(outcome.failedStep, SaveStep::none);
        EXPECT_STREQ(name, taken.expected);
        EXPECT_EQ(fs::file_size(name), 18u + 4u);
        if (fs::is_regular_file(fs::symlink_status(found))) {
            EXPECT_TRUE(holds(found, "old"));
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status("ghost.tga")));
        // Two more than before: the other program's entry and the screenshot.
        EXPECT_EQ(entriesIn(scratch.path), taken.presentBefore.size() + 2) << "a temporary file was left";
    }
}

TEST(ScreenshotFileSave, FailsOnlyWhenEveryNameIsTaken) {
    ScratchDirectory scratch;
    // Leaves only number 0 free, so the search succeeds and the save then meets a folder with all
    // thousand names taken. It fails at choosing a name, not at the naming step.
    takeNames(1, 999);
    char name[screenshotNameSize];
    ASSERT_TRUE(findFreeScreenshotName(name));
    takeNames(0, 0);  // by another program, meanwhile
    const unsigned char pixel[4] = {};
    const SaveOutcome outcome = saveScreenshotFile(name, 1, 1, pixel);
    EXPECT_EQ(outcome.failedStep, SaveStep::choosingName);
    EXPECT_EQ(entriesIn(scratch.path), 1000u) << "a temporary file was left";
    EXPECT_TRUE(holds("screen000.tga", "old"));
}

// Several programs saving into one folder at once: every screenshot gets a
// name of its own, none is lost or overwritten.
TEST(ScreenshotFileSave, ProgramsSavingAtOnceLoseNoScreenshot) {
    // Entered before the fork: the children inherit the working directory and so all save into
    // this one folder.
    ScratchDirectory scratch;
    const int programs = 4;
    const int screenshotsEach = 40;
    // A failed assertion in a child would not reach the parent's test result, so each child counts
    // its failures and returns them as its exit code. At most 40 fits the 8 bits of an exit
    // status. A child that dies counts as all 40 of its screenshots.
    const int failed = inProcessesAtOnce(
        programs,
        [](int program) {
            int failures = 0;
            for (int shot = 0; shot < screenshotsEach; ++shot) {
                // Each program fills its images with one value, 1 to 4. Zero is left out, so a
                // block of zeros is never taken for a program's image.
                std::vector<unsigned char> pixels(64 * 64 * 4, static_cast<unsigned char>(program + 1));
                char name[screenshotNameSize];
                if (!findFreeScreenshotName(name) || !saveScreenshotFile(name, 64, 64, pixels.data()).saved()) {
                    ++failures;
                }
            }
            return failures;
        },
        screenshotsEach);
    EXPECT_EQ(failed, 0) << "screenshots that failed";
    int whole = 0;
    std::vector<int> perProgram(programs, 0);
    // As each save takes the first free name, 4 times 40 screenshots must fill 000 to 159 without
    // a gap.
    for (int number = 0; number < programs * screenshotsEach; ++number) {
        const std::string file = testing_support::readFile(screenshotName(number));
        // A whole image is 18 + 64 * 64 * 4 = 16402 bytes; a missing or cut-off file is not
        // counted.
        if (file.size() != 18u + 64 * 64 * 4) continue;
        ++whole;
        const unsigned char owner = static_cast<unsigned char>(file[18]);
        // The first byte after the header names the owner, and every byte after it must be the
        // same. An image mixed from two programs is whole in size but is credited to neither.
        if (owner >= 1 && owner <= programs && file.find_first_not_of(char(owner), 18) == std::string::npos) {
            ++perProgram[owner - 1];
        }
    }
    EXPECT_EQ(whole, programs * screenshotsEach);
    EXPECT_EQ(perProgram, std::vector<int>(programs, screenshotsEach)) << "screenshots of one program each";
    EXPECT_EQ(entriesIn(scratch.path), std::size_t(programs * screenshotsEach)) << "temporary files were left";
}

// A directory that has gone away refuses every new entry, even for root.
TEST(ScreenshotSave, AFileThatCannotBeCreatedIsReported) {
    ScratchDirectory scratch;
    fs::create_directory("gone");
    fs::current_path("gone");
    // Linux allows the current directory to be removed. The process stays in it, but a file can no
    // longer be created there.
    fs::remove(scratch.path / "gone");
    const unsigned char pixel[4] = {};
    const SaveOutcome outcome = saveTgaFile("screen000.tga", 1, 1, pixel);
    fs::current_path(scratch.path);
    EXPECT_EQ(outcome.failedStep, SaveStep::creation);
    EXPECT_STREQ(fileErrorReason(outcome.errorCode), "the folder is gone");
    EXPECT_STREQ(saveStepVerb(outcome.failedStep), "create");
}

struct LayoutCase {
    int width;
    int height;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class TgaLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(TgaLayout, HeaderThenPixelsAsGiven) {
    ScratchDirectory scratch;
    const int width = GetParam().width;
    const int height = GetParam().height;
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    // The values i * 7 alone would repeat every 256 bytes; i / 251 shifts them, so byte 0 is 0 and
    // byte 256 is 1. Pixels written at the wrong offset thus do not pass by chance.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7 + i / 251);
    ASSERT_TRUE(saveTgaFile("screen000.tga", width, height, pixels.data()).saved());
    const std::string written = testing_support::readFile("screen000.tga");

    // An ASSERT, because the comparison of pixels below reads as many bytes from the file as there
    // are pixel bytes.
    ASSERT_EQ(written.size(), 18 + std::size_t(width) * height * 4);
    // Built from a list because a string literal would end at its first zero byte. The type 2 is
    // uncompressed true colour, and 0x20 is 32 bits per pixel. Width and height go low byte first:
    // 513 is 0x0201 and gives 1, 2, while 258 is 0x0102 and gives 2, 1.
    const std::string header = {0,
                                0,
                                2,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                static_cast<char>(width & 0xFF),
                                static_cast<char>(width >> 8),
                                static_cast<char>(height & 0xFF),
                                static_cast<char>(height >> 8),
                                0x20,
                                0};
    EXPECT_EQ(written.substr(0, 18), header);
    // The cast matters where char is signed: a byte of 200 would read as -56 and never equal the
    // 200 in pixels.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), written.begin() + 18,
                           [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }));
}

// 513x258 has different, non-zero low and high bytes, so swapped bytes or swapped sides show.
// 1280x1024 has low bytes of zero and depends on the high ones alone.
INSTANTIATE_TEST_SUITE_P(Sizes, TgaLayout,
                         testing::Values(LayoutCase{320, 240}, LayoutCase{513, 258}, LayoutCase{1, 1},
                                         LayoutCase{1280, 1024}));

TEST(TgaLayout, WindowOf320By240GivesTheDocumentedFileSize) {
    ScratchDirectory scratch;
    std::vector<unsigned char> pixels(320 * 240 * 4);
    ASSERT_TRUE(saveTgaFile("screen000.tga", 320, 240, pixels.data()).saved());
    // 320 * 240 * 4 = 307200 bytes of pixels and 18 of header.
    EXPECT_EQ(fs::file_size("screen000.tga"), 307218u);
}

TEST(TgaPixels, RedAndBlueTradePlacesInEveryPixel) {
    std::vector<unsigned char> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The count is in pixels, not bytes. Three pixels are given and two are to be swapped, so the
    // third must come back as 9, 10, 11, 12, which shows that the function stops in time. The
    // fourth byte of each pixel stays in place.
    swapRedAndBlue(pixels.data(), 2);
    EXPECT_EQ(pixels, (std::vector<unsigned char>{3, 2, 1, 4, 7, 6, 5, 8, 9, 10, 11, 12}));
}

}  // namespace
