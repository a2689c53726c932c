// Starts a program in surroundings a test sets up through the environment,
// by becoming it:
//   CALORITH_LAUNCH_PROGRAM      the program
//   CALORITH_LAUNCH_CLOSE        standard descriptors to close: "1", "0,1,2"
//   CALORITH_LAUNCH_FILE_SIZE    the file-size limit in bytes (RLIMIT_FSIZE)
//   CALORITH_LAUNCH_DESCRIPTORS  the descriptor limit (RLIMIT_NOFILE)
// Descriptors above the standard three are closed first, so a descriptor
// limit counts only what the program opens itself. The variables do not
// reach the program. Exit code 127 when the program cannot be started.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* const settings[] = {"CALORITH_LAUNCH_PROGRAM", "CALORITH_LAUNCH_CLOSE", "CALORITH_LAUNCH_FILE_SIZE",
                                "CALORITH_LAUNCH_DESCRIPTORS"};

bool setLimit(int resource, const char* value) {
    if (!value) return true;
    const rlim_t limit = static_cast<rlim_t>(std::strtoull(value, nullptr, 10));
    const struct rlimit wanted = {limit, limit};
    return setrlimit(resource, &wanted) == 0;
}

}  // namespace

int main() {
    const char* program = std::getenv("CALORITH_LAUNCH_PROGRAM");
    if (!program) return 127;
    const std::string programPath = program;
    const char* toClose = std::getenv("CALORITH_LAUNCH_CLOSE");
    const std::string closing = toClose ? toClose : "";
    close_range(STDERR_FILENO + 1, ~0U, 0);
    if (!setLimit(RLIMIT_FSIZE, std::getenv("CALORITH_LAUNCH_FILE_SIZE")) ||
        !setLimit(RLIMIT_NOFILE, std::getenv("CALORITH_LAUNCH_DESCRIPTORS"))) {
        std::perror("limited_launch: setrlimit");
        return 127;
    }
    for (const char* setting : settings) unsetenv(setting);
    for (const char digit : closing) {
        if (digit >= '0' && digit <= '2') close(digit - '0');
    }
    execl(programPath.c_str(), programPath.c_str(), static_cast<char*>(nullptr));
    return 127;
}
