// tools/test-summary: what the test command prints after CTest, read from the
// run's log (and CTest's JUnit report of it): every group that was skipped, a
// line each, and every skip inside a group, each with its reason whatever
// its wording, and the figures the tests print.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace testing_support;

namespace {

// A build folder whose last CTest run left `log`: the summary's output after
// its first line, which names the log, and its exit code ("exit N").
// With `junit`, CTest's JUnit report of the run too.
std::string summaryOf(const std::string& log, const std::string& junit = "") {
    // Removed again at the end of the call, so the summary is run and its output collected before
    // the function returns.
    TemporaryDirectory build;
    std::filesystem::create_directories(build.file("Testing/Temporary"));
    writeText(build.file("Testing/Temporary/LastTest.log"), log);
    // Without a report no file is written at all, so the tool has only the log to go by.
    if (!junit.empty()) writeText(build.file("Testing/Temporary/LastTest.junit.xml"), junit);
    // Error output is merged in, so that unexpected complaints of the tool show in the comparison.
    // The echo adds the exit code as the last line, which lets one string comparison check text
    // and code together.
    const std::string output =
        commandOutput("'" CALORITH_SOURCE_DIR "/tools/test-summary' '" + build.path() + "' 2>&1; echo \"exit $?\"");
    const std::string header = "Test summary (from " + build.file("Testing/Temporary/LastTest.log") + "):\n";
    // The first line holds the path of the temporary folder, which differs from run to run. It is
    // checked here and cut off, so the tests can compare with fixed texts.
    EXPECT_EQ(output.substr(0, header.size()), header);
    // substr throws when it starts past the end. If the tool printed less than the header, the
    // smaller size gives an empty string, and the test fails on its comparison instead of on an
    // exception.
    return output.substr(std::min(header.size(), output.size()));
}

// One skipped test appears here twice as SKIPPED, at its end and in the closing list, and must be
// reported once. Its reason is the line after the one ending in "Skipped". One coverage figure
// stands inside a test and the other after it; both must be found.
const char* const groupPassed = "1/3 Testing: program\n"
                                "1/3 Test: program\n"
                                "Output:\n"
                                "----------------------------------------------------------\n"
                                "[ RUN      ] Surroundings.FullDisk\n"
                                "/src/tests/program/surroundings_tests.cpp:120: Skipped\n"
                                "mounting a tmpfs is not permitted here\n"
                                "\n"
                                "[  SKIPPED ] Surroundings.FullDisk (3 ms)\n"
                                "[ RUN      ] FailureMapCoverage.EveryPathOfTheSystemHasARow\n"
                                "failure paths covered: 57 of 57\n"
                                "[       OK ] FailureMapCoverage.EveryPathOfTheSystemHasARow (0 ms)\n"
                                "error messages with a row: 53 of 53\n"
                                "[  SKIPPED ] 1 test, listed below:\n"
                                "[  SKIPPED ] Surroundings.FullDisk\n"
                                "<end of output>\n"
                                "Test time =   0.22 sec\n";

// A group skipped as a whole: it ran no tests and printed only its reason after the word
// "Skipped:".
const char* const groupSkipped = "2/3 Testing: windows\n"
                                 "2/3 Test: windows\n"
                                 "Output:\n"
                                 "----------------------------------------------------------\n"
                                 "Skipped: wine is not installed (see docs/windows.md).\n"
                                 "<end of output>\n";

// The skipped group comes first in the summary although it is second in the log: the output is
// ordered by kind, then by group. The word "Skipped:" is dropped from the reason, and the exit
// code stays 0 despite the skips.
TEST(TestSummary, NamesEverySkipOnceWithItsReasonAndTheCoverageFigures) {
    EXPECT_EQ(summaryOf(std::string(groupPassed) + groupSkipped),
              "  group windows skipped: wine is not installed (see docs/windows.md).\n"
              "Tests skipped inside their groups:\n"
              "  program: Surroundings.FullDisk: mounting a tmpfs is not permitted here\n"
              "Coverage figures:\n"
              "  program: failure paths covered: 57 of 57\n"
              "  program: error messages with a row: 53 of 53\n"
              "exit 0\n");
}

// The same kind of skip with the word in capitals, and a group name with a dot in it, which must
// be kept whole.
const char* const webSkipped = "3/3 Testing: web.page\n"
                               "3/3 Test: web.page\n"
                               "Output:\n"
                               "----------------------------------------------------------\n"
                               "SKIPPED: this node (v18.20.4) has no built-in WebSocket\n"
                               "<end of output>\n";

// The headings for skips inside groups and for coverage figures are absent when there is nothing
// to list under them.
TEST(TestSummary, NamesAGroupSkippedInAnyWordingOnALineOfItsOwn) {
    EXPECT_EQ(summaryOf(std::string(groupSkipped) + webSkipped),
              "  group windows skipped: wine is not installed (see docs/windows.md).\n"
              "  group web.page skipped: this node (v18.20.4) has no built-in WebSocket\n"
              "exit 0\n");
}

// What CTest counted as skipped (the group's exit code) is in its JUnit
// report, whatever the group printed.
const char* const quietGroup = "1/2 Testing: page\n"
                               "1/2 Test: page\n"
                               "Output:\n"
                               "----------------------------------------------------------\n"
                               "Building the page\n"
                               "no browser here, nothing to do\n"
                               "<end of output>\n"
                               "2/2 Testing: unit\n"
                               "2/2 Test: unit\n"
                               "Output:\n"
                               "----------------------------------------------------------\n"
                               "[ RUN      ] Skipper.SkipsNothing\n"
                               "[       OK ] Skipper.SkipsNothing (0 ms)\n"
                               "[ RUN      ] Skipper.HasNoReason\n"
                               "/src/a.cpp:3: Skipped\n"
                               "\n"
                               "[  SKIPPED ] Skipper.HasNoReason (0 ms)\n"
                               "the soak part was skipped: no time limit set\n"
                               "<end of output>\n";

// Only page carries a skipped element here. The unit group did run, so the skips in its output
// belong inside the group and do not make it a skipped one.
const char* const quietGroupReport = "<testsuite name=\"(empty)\" tests=\"2\" skipped=\"1\">\n"
                                     "\t<testcase name=\"page\" classname=\"page\" time=\"0.01\" status=\"notrun\">\n"
                                     "\t\t<skipped message=\"SKIP_RETURN_CODE=77\"/>\n"
                                     "\t</testcase>\n"
                                     "\t<testcase name=\"unit\" classname=\"unit\" time=\"0.02\" status=\"run\">\n"
                                     "\t</testcase>\n"
                                     "</testsuite>\n";

TEST(TestSummary, TakesTheGroupsCTestSkippedFromItsReportAndEveryOtherSkipFromTheOutput) {
    EXPECT_EQ(summaryOf(quietGroup, quietGroupReport), "  group page skipped: no browser here, nothing to do\n"
                                                       "Tests skipped inside their groups:\n"
                                                       "  unit: Skipper.HasNoReason: (no reason given)\n"
                                                       "  unit: the soak part was skipped: no time limit set\n"
                                                       "exit 0\n");
}

// The report speaks only of a group unit, and the log only of web.page. The group from the report
// must not appear, and the skip of web.page must still be found from its own output.
TEST(TestSummary, IgnoresAReportOfAnotherRun) {
    const std::string otherRun = "<testcase name=\"unit\" classname=\"unit\" status=\"notrun\">\n";
    EXPECT_EQ(summaryOf(webSkipped, otherRun),
              "  group web.page skipped: this node (v18.20.4) has no built-in WebSocket\nexit 0\n");
}

// Two tallies in one group that differ in the number of skips, and a test line with the "# SKIP"
// mark of the TAP format.
const char* const tallies = "1/1 Test: web.page\n"
                            "Output:\n"
                            "ok 1 - the fire burns\n"
                            "chromium: 25 passed, 0 failed, 0 skipped\n"
                            "ok 2 - the fire in Firefox # SKIP firefox-esr is not installed\n"
                            "firefox: 0 passed, 0 failed, 1 skipped\n"
                            "<end of output>\n";

// "0 skipped" contains the word but reports no skip, so the chromium line is left out; "1 skipped"
// is kept. The group did run tests, so both lines are listed inside it, with their text unchanged.
TEST(TestSummary, TakesATallyOfNoSkipsForNoSkip) {
    EXPECT_EQ(summaryOf(tallies), "Tests skipped inside their groups:\n"
                                  "  web.page: ok 2 - the fire in Firefox # SKIP firefox-esr is not installed\n"
                                  "  web.page: firefox: 0 passed, 0 failed, 1 skipped\n"
                                  "exit 0\n");
}

// A log without skips or figures still gets a line, so an empty summary cannot be mistaken for a
// good one.
TEST(TestSummary, SaysWhenNothingWasSkipped) {
    EXPECT_EQ(summaryOf("1/1 Test: unit\nOutput:\n[       OK ] A.B (0 ms)\n<end of output>\n"),
              "  nothing was skipped\nexit 0\n");
}

// Calls the tool directly, because summaryOf always writes a log and expects the header line. Here
// the build folder is empty, and the message must name it and the exit code must be 1.
TEST(TestSummary, WithoutATestRunSaysSoAndFails) {
    TemporaryDirectory build;
    EXPECT_EQ(
        commandOutput("'" CALORITH_SOURCE_DIR "/tools/test-summary' '" + build.path() + "' 2>&1; echo \"exit $?\""),
        "tools/test-summary: no test run in " + build.path() + " yet\nexit 1\n");
}

}  // namespace
