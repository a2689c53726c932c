// Starts a program in surroundings a test sets up through the environment,
// by becoming it:
//   CALORITH_LAUNCH_PROGRAM      the program
//   CALORITH_LAUNCH_CLOSE        standard descriptors to close: "1", "0,1,2"
//   CALORITH_LAUNCH_FILE_SIZE    the file-size limit in bytes (RLIMIT_FSIZE)
//   CALORITH_LAUNCH_DESCRIPTORS  the descriptor limit (RLIMIT_NOFILE)
//   CALORITH_LAUNCH_UMASK        the file mode creation mask, in octal: "0277"
//   CALORITH_LAUNCH_IGNORE       signals to start with ignored, as nohup and a
//                                shell's background job do: "HUP,INT"
// Descriptors above the standard three are closed first, so a descriptor
// limit counts only what the program opens itself. The variables do not
// reach the program. Exit code 127 when the program cannot be started.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const settings[] = {"CALORITH_LAUNCH_PROGRAM",     "CALORITH_LAUNCH_CLOSE", "CALORITH_LAUNCH_FILE_SIZE",
                                "CALORITH_LAUNCH_DESCRIPTORS", "CALORITH_LAUNCH_UMASK", "CALORITH_LAUNCH_IGNORE"};

bool setLimit(int resource, const char* value) {
    if (!value) return true;
    const rlim_t limit = static_cast<rlim_t>(std::strtoull(value, nullptr, 10));
    const struct rlimit wanted = {limit, limit};
    return setrlimit(resource, &wanted) == 0;
}

void ignoreSignals(const char* names) {
    if (!names) return;
    const std::string list = names;
    if (list.find("HUP") != std::string::npos) std::signal(SIGHUP, SIG_IGN);
    if (list.find("INT") != std::string::npos) std::signal(SIGINT, SIG_IGN);
    if (list.find("TERM") != std::string::npos) std::signal(SIGTERM, SIG_IGN);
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
    if (const char* mask = std::getenv("CALORITH_LAUNCH_UMASK"))
        umask(static_cast<mode_t>(std::strtoul(mask, nullptr, 8)));
    ignoreSignals(std::getenv("CALORITH_LAUNCH_IGNORE"));
    for (const char* setting : settings) unsetenv(setting);
    for (const char digit : closing) {
        if (digit >= '0' && digit <= '2') close(digit - '0');
    }
    execl(programPath.c_str(), programPath.c_str(), static_cast<char*>(nullptr));
    return 127;
}
