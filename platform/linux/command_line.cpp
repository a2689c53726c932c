/*
 * Decides from the arguments alone whether the program starts, and otherwise prints the help or
 * the version and picks the exit code. The arguments are all checked first, then the first one
 * selects the text, and success is reported only once that text has been flushed. The streams stay
 * the caller's: they are written to, not closed.
 */
#include "platform/linux/command_line.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace commandLine {
namespace {

const int usageErrorExitCode = 2;

// A printf format: its single %s takes the directory, so a literal percent sign added here must be
// doubled.
const char* const help = "Usage: calorith [--help | --version]\n"
                         "\n"
                         "Shows a real-time fire, computed on the graphics hardware, in a 320 x 240 window.\n"
                         "\n"
                         "Keys:\n"
                         "  Esc, or the close box  quit\n"
                         "  F1                     save a screenshot\n"
                         "  P                      pause the fire\n"
                         "  U                      resume the fire\n"
                         "\n"
                         "Files, written in the current directory (%s):\n"
                         "  Error Log.txt          every step of start-up and shutdown, and every failure\n"
                         "  screen000.tga ...      the screenshots, up to screen999.tga, never overwritten\n"
                         "\n"
                         "Options:\n"
                         "  --help                 show this help and exit\n"
                         "  --version              show the version and exit\n"
                         "\n"
                         "Exit status: 0 when the run ends by Esc, the close box or a closing signal;\n"
                         "1 when start-up fails (\"Error Log.txt\" says why); 2 for an unknown argument.\n"
                         "\n"
                         "calorith " CALORITH_VERSION "\n";

const int writeErrorExitCode = 1;

void printHelp(std::FILE* out) {
    char directory[4096];
    // getcwd gives null when the path does not fit the buffer or the directory is gone; the help
    // is still printed then.
    std::fprintf(out, help, getcwd(directory, sizeof directory) ? directory : "unknown");
}

// The answer's own exit code, or the write error's.
int written(std::FILE* out, std::FILE* errors) {
    // Stands for a null `out`, where no call has failed and errno would tell nothing.
    int error = EBADF;
    if (out && std::fflush(out) == 0 && !std::ferror(out)) return 0;
    if (out) error = errno;
    std::fprintf(errors, "calorith: write error: %s\n", std::strerror(error));
    return writeErrorExitCode;
}

}  // namespace

Answer answer(int argc, const char* const* argv, std::FILE* out, std::FILE* errors) {
    // Checked to the end before anything is printed: "--help x" prints no help, names x on
    // `errors` and returns 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "--version") != 0) {
            const bool option = argv[i][0] == '-';
            std::fprintf(errors, "calorith: %s '%s'\nTry 'calorith --help' for the options.\n",
                         option ? "unknown option" : "unexpected argument", argv[i]);
            return {false, usageErrorExitCode};
        }
    }
    if (argc < 2) return {true, 0};
    // "--version --help" prints the version; a null `out` skips both branches and leaves the error
    // to written().
    if (out && std::strcmp(argv[1], "--help") == 0) {
        printHelp(out);
    } else if (out) {
        std::fprintf(out, "calorith " CALORITH_VERSION "\n");
    }
    return {false, written(out, errors)};
}

}  // namespace commandLine
