// Two programs started in one folder, each on a display of its own, with F1
// pressed in both at the same moment: every press gives a screenshot of its
// own, and the log they share keeps every record of both, whole.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Runs two programs in one directory and makes them compete for screenshot names and for the log.
// Each round taps F1 in both and waits until the shared log shows two more outcomes, so the
// programs stay in step. After both have ended, the files are checked by number and the log is
// compared as a sorted collection of lines, because the order in which the two programs write is
// not fixed.
const std::size_t screenshotSize = 18 + 320 * 240 * 4;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The newline at the end of the text adds no empty element, but a blank line inside it is kept
    // as an empty string and takes part in the comparison.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TEST(SharedFolder, TwoProgramsPressingF1AtOnceLoseNoScreenshotAndNoRecord) {
    const int presses = 20;
    VirtualDisplay firstDisplay;
    VirtualDisplay secondDisplay;
    ASSERT_FALSE(firstDisplay.name().empty() || secondDisplay.name().empty()) << "Xvfb could not be started";
    TemporaryDirectory directory;
    ProgramRun first(directory.path(), {{"DISPLAY", firstDisplay.name()}});
    ASSERT_TRUE(first.waitForFrames());
    // The second start empties the log; from then on both write it.
    ProgramRun second(directory.path(), {{"DISPLAY", secondDisplay.name()}});
    ASSERT_TRUE(second.waitForFrames());
    // From here the log has a known content, so the rounds below can count from zero.
    ASSERT_EQ(second.currentLog(), startupRecords);

    for (int press = 1; press <= presses; ++press) {
        first.tapKeyAtOnce(XK_F1);
        second.tapKeyAtOnce(XK_F1);
        ASSERT_TRUE(first.waitFor([&] {
            const std::string log = first.currentLog();
            // Errors count as outcomes too, so a failed screenshot doesn't hold the loop until its
            // time runs out; the checks after the loop report it. The count is cumulative: round 3
            // waits for 6.
            return count(log, "<-> Saved Screenshot: ") + count(log, "<!> ") >= 2 * press;
        })) << "press "
            << press << " of both was not handled:\n"
            << first.currentLog();
    }
    first.tapKeyAtOnce(XK_Escape);
    second.tapKeyAtOnce(XK_Escape);
    const RunResult firstRun = first.finish();
    const RunResult secondRun = second.finish();

    EXPECT_EQ(firstRun.exitCode, 0);
    EXPECT_EQ(secondRun.exitCode, 0);
    EXPECT_EQ(firstRun.standardOutput + secondRun.standardOutput, "") << "no error";
    for (int number = 0; number < 2 * presses; ++number) {
        std::error_code missing;
        // With the error code a missing file gives a size that can't match instead of an
        // exception, so the loop goes on to report the other numbers.
        EXPECT_EQ(std::filesystem::file_size(directory.file(screenshotName(number)), missing), screenshotSize)
            << screenshotName(number);
    }
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(directory.path()), std::filesystem::directory_iterator()),
        2 * presses + 1)
        << "the screenshots and the log, nothing else";

    // The second run is finished last, when the first has already ended, so its copy of the log
    // includes the closing records of both.
    const std::string& log = secondRun.log;
    // This also guards the substr below, which throws if the log is shorter than the start-up
    // records.
    ASSERT_EQ(log.substr(0, startupRecords.size()), startupRecords);
    std::vector<std::string> expected = linesOf(shutdownRecords + shutdownRecords);
    for (int number = 0; number < 2 * presses; ++number) {
        expected.push_back("<-> Saved Screenshot: " + screenshotName(number));
    }
    std::vector<std::string> logged;
    std::set<std::string> namesFound;
    int saving = 0;
    for (const std::string& line : linesOf(log.substr(startupRecords.size()))) {
        // These lines are counted apart because both programs may announce the same name before
        // one of them moves on to the next. With 40 lines and 37 different names, 3 screenshots
        // moved on.
        if (line.rfind("<-> Saving screen", 0) == 0) {
            ++saving;
            namesFound.insert(line);
        } else {
            logged.push_back(line);
        }
    }
    std::printf("screenshots that went on to the next free name: %d of %d\n", saving - int(namesFound.size()), saving);
    // Sorting removes the order but keeps duplicates, so a record that is missing or written twice
    // still fails.
    std::sort(expected.begin(), expected.end());
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(saving, 2 * presses) << log;
    EXPECT_EQ(logged, expected) << "every record of both, each whole, and nothing else:\n" << log;
}

}  // namespace
