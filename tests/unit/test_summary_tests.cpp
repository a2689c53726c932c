// tools/test-summary: what the test command prints after CTest, read from the
// run's log: the groups that skipped themselves and the tests skipped inside
// a group, each with its reason, and the figures the tests print.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace testing_support;

namespace {

// A build folder whose last CTest run left `log`: the summary's output after
// its first line, which names the log, and its exit code ("exit N").
std::string summaryOf(const std::string& log) {
    TemporaryDirectory build;
    // The log goes to the place below the build folder where CTest keeps the one of its last run.
    std::filesystem::create_directories(build.file("Testing/Temporary"));
    writeText(build.file("Testing/Temporary/LastTest.log"), log);
    const std::string output =
        commandOutput("'" CALORITH_SOURCE_DIR "/tools/test-summary' '" + build.path() + "' 2>&1; echo \"exit $?\"");
    const std::string header = "Test summary (from " + build.file("Testing/Temporary/LastTest.log") + "):\n";
    EXPECT_EQ(output.substr(0, header.size()), header);
    // substr throws when its start lies past the end, so a short output is cut at its own length:
    // the header check above reports the failure and an empty string is returned.
    return output.substr(std::min(header.size(), output.size()));
}

// The skipped test is named in its own run and again in the closing list, but must be reported
// once. Its reason stands on the line after the source position, and the two figures stand one
// inside a test and one outside.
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

// A group that skipped itself has no test lines, only one line beginning with "Skipped:", whose
// remainder is the reason.
const char* const groupSkipped = "2/3 Testing: windows\n"
                                 "2/3 Test: windows\n"
                                 "Output:\n"
                                 "----------------------------------------------------------\n"
                                 "Skipped: wine is not installed (see docs/windows.md).\n"
                                 "<end of output>\n";

// The order of the output is not that of the log: the skipped group comes first although it was
// logged second, then the single tests, then the figures. Each test and figure carries the name of
// its group.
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

// With no skips and no figures, both headings are left out too, and the exit code is still 0.
TEST(TestSummary, SaysWhenNothingWasSkipped) {
    EXPECT_EQ(summaryOf("1/1 Test: unit\nOutput:\n[       OK ] A.B (0 ms)\n<end of output>\n"),
              "  nothing was skipped\nexit 0\n");
}

TEST(TestSummary, WithoutATestRunSaysSoAndFails) {
    // The folder stays empty. summaryOf cannot serve here, since it writes a log and expects the
    // header line, so the command is run directly and its whole output compared.
    TemporaryDirectory build;
    EXPECT_EQ(
        commandOutput("'" CALORITH_SOURCE_DIR "/tools/test-summary' '" + build.path() + "' 2>&1; echo \"exit $?\""),
        "tools/test-summary: no test run in " + build.path() + " yet\nexit 1\n");
}

}  // namespace
