// The Linux program's command line. Windows starts the program with none, so
// WinMain ignores it; here --help and --version answer without opening a
// window (or the log), and anything else is refused.
#pragma once

#include <cstdio>

namespace commandLine {

struct Answer {
    bool runTheProgram;  // no arguments: start as usual
    int exitCode;        // otherwise: what the process ends with
};

// Reads the arguments after the program's name and prints its answer, if
// any, on `out` (help, version) or `errors` (an argument it does not know).
// An answer that cannot be written, to a full disk or to a standard output
// closed at start (`out` null), is an error, as in the system's own tools.
Answer answer(int argc, const char* const* argv, std::FILE* out, std::FILE* errors);

}  // namespace commandLine
