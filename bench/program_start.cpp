/*
 * Start-up enters a fresh directory first because the log is opened by a relative name, and only
 * then runs DemoInit and GLInit. The directory's path is kept in one shared string, so a second
 * entry before leaving would lose the first.
 */
#include "bench/program_start.h"

#include "app/frame.h"
#include "fire/demo_init.h"
#include "fire/gl_init.h"
#include "log/error_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

std::string workingDirectory;

const char* const logName = "Error Log.txt";

}  // namespace

bool enterTemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/calorith-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench: cannot make a temporary working directory\n");
        return false;
    }
    workingDirectory = pattern;
    return chdir(workingDirectory.c_str()) == 0;
}

bool startProgram() {
    if (!enterTemporaryDirectory()) return false;
    errorLog.open(logName);
    if (!DemoInit() || !GLInit()) {
        std::fprintf(stderr, "bench: the program did not start; see %s/%s\n", workingDirectory.c_str(), logName);
        return false;
    }
    return true;
}

void leaveTemporaryDirectory() {
    errorLog.close();
    std::remove(logName);
    // rmdir takes only an empty directory, so the log goes first.
    if (chdir("/") == 0) rmdir(workingDirectory.c_str());
}

void stopProgram() {
    DemoShutdown();
    leaveTemporaryDirectory();
}

}  // namespace bench
