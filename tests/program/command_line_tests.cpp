// The program's command line: --help and --version answer without a
// display and leave no file behind, anything else is refused with exit code
// 2, and a start-up that fails says so in its exit code.
#include "tests/support/expected_logs.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Starts the program through a shell and compares its exit code, both output streams and the files
// in its working directory with what is expected. The streams are captured in a second temporary
// directory, so the capture files do not count as files the program left. The parameterised test
// takes its cases from a table; the two plain tests cover an output that cannot be written and a
// start-up without a display.
struct CommandRun {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs the program users run with `arguments` (and redirections of its
// own), without a display, in `directory`.
CommandRun runWith(const std::string& arguments, const TemporaryDirectory& directory) {
    TemporaryDirectory outputs;
    // The arguments' own redirections come last, so that they win.
    const std::string command = "cd '" + directory.path() + "' && env -u DISPLAY timeout 60 '" CALORITH_PROGRAM "' >'" +
                                outputs.file("out") + "' 2>'" + outputs.file("err") + "' " + arguments;
    const int status = std::system(command.c_str());
    CommandRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.standardOutput = readFile(outputs.file("out"));
    run.standardError = readFile(outputs.file("err"));
    return run;
}

const std::string version = "calorith " CALORITH_VERSION "\n";
const std::string refused(const std::string& what) {
    return "calorith: " + what + "\nTry 'calorith --help' for the options.\n";
}

struct Answer {
    const char* name;
    const char* arguments;
    int exitCode;
    std::string standardOutput;  // "help": the help text, checked by its parts
    std::string standardError;
};

const Answer answers[] = {
    {"Version", "--version", 0, version, ""},
    {"Help", "--help", 0, "help", ""},
    {"HelpBeforeVersion", "--help --version", 0, "help", ""},
    {"UnknownOption", "--bogus", 2, "", refused("unknown option '--bogus'")},
    {"ShortOptionUnknown", "-x", 2, "", refused("unknown option '-x'")},
    {"UnknownAfterHelp", "--help --bogus", 2, "", refused("unknown option '--bogus'")},
    {"Argument", "picture.tga", 2, "", refused("unexpected argument 'picture.tga'")},
    // Only whole names are options: no prefix or extension of one.
    {"LongerThanHelp", "--helpme", 2, "", refused("unknown option '--helpme'")},
    {"ShorterThanHelp", "--he", 2, "", refused("unknown option '--he'")},
    {"LongerThanVersion", "--versions", 2, "", refused("unknown option '--versions'")},
    {"HelpWithAValue", "--help=all", 2, "", refused("unknown option '--help=all'")},
    // An answer that cannot be written is an error, said on standard error.
    {"VersionToAClosedOutput", "--version >&-", 1, "", "calorith: write error: Bad file descriptor\n"},
    {"HelpToAClosedOutput", "--help >&-", 1, "", "calorith: write error: Bad file descriptor\n"},
    {"VersionToAFullDisk", "--version >/dev/full", 1, "", "calorith: write error: No space left on device\n"},
    {"HelpToAFullDisk", "--help >/dev/full", 1, "", "calorith: write error: No space left on device\n"},
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as Answer.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

void expectTheHelp(const std::string& help, const TemporaryDirectory& directory) {
    // Searching backwards from position 0 can match only at the very start, so 0 means the help
    // begins with this line.
    EXPECT_EQ(help.rfind("Usage: calorith [--help | --version]\n", 0), 0u) << help;
    // The directory is compared with its links resolved, so a temporary directory reached through
    // a link still matches. The line break before `version` makes it start a line of its own.
    for (const std::string& part :
         {std::string("Esc, or the close box  quit\n"), std::string("F1                     save a screenshot\n"),
          std::string("P                      pause the fire\n"),
          std::string("U                      resume the fire\n"),
          "Files, written in the current directory (" + fs::canonical(directory.path()).string() + "):\n",
          std::string("Error Log.txt"), std::string("screen000.tga"), std::string("--version"), "\n" + version}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << " is missing from\n" << help;
    }
}

class CommandLine : public testing::TestWithParam<Answer> {};

TEST_P(CommandLine, AnswersWithoutADisplayAndLeavesNoFile) {
    const Answer& answer = GetParam();
    TemporaryDirectory directory;
    const CommandRun run = runWith(answer.arguments, directory);
    EXPECT_EQ(run.exitCode, answer.exitCode);
    if (answer.standardOutput == "help") {
        expectTheHelp(run.standardOutput, directory);
    } else {
        EXPECT_EQ(run.standardOutput, answer.standardOutput);
    }
    EXPECT_EQ(run.standardError, answer.standardError);
    EXPECT_TRUE(fs::is_empty(directory.path())) << "no log is opened, no window made";
}

INSTANTIATE_TEST_SUITE_P(Answers, CommandLine, testing::ValuesIn(answers),
                         [](const testing::TestParamInfo<Answer>& info) { return info.param.name; });

// Every write to /dev/full fails as on a full disk, so a version that never reached its reader
// must not end in exit code 0.
TEST(CommandLine, AVersionThatCannotBeWrittenFails) {
    TemporaryDirectory directory;
    const std::string command =
        "cd '" + directory.path() + "' && '" CALORITH_PROGRAM "' --version >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Without a display the program cannot start: the log says why, and so
// does the exit code.
TEST(CommandLine, WithoutADisplayTheStartUpFailsWithItsRecordsAndANonZeroExitCode) {
    TemporaryDirectory directory;
    const CommandRun run = runWith("", directory);
    EXPECT_EQ(run.exitCode, startupFailureExitCode);
    const std::string log = readFile(directory.file("Error Log.txt"));
    EXPECT_EQ(log,
              classRegistered + releaseWithoutContext + "<!> Window Creation Error.\n<!> Demo Initiation failed\n");
    // Only the error lines are echoed here; the records before them are in the log alone.
    EXPECT_EQ(run.standardOutput, "<!> Window Creation Error.\n<!> Demo Initiation failed\n");
    EXPECT_NE(run.standardError.find("cannot open the X display"), std::string::npos) << run.standardError;
}

}  // namespace
