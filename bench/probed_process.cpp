/*
 * Runs a program with a probe preloaded and returns the one line the probe writes to a pipe. The
 * child works in a temporary directory, learns the pipe's descriptor from an environment variable,
 * and is reaped before the directory is removed. A failed pipe or fork gives an empty line.
 */
#include "bench/probed_process.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

[[noreturn]] void startChild(const char* program, const char* probe, const char* descriptorVariable,
                             const Environment& environment, int writeEnd, const std::string& directory) {
    // The directory changes before the exec, so a relative program path would be looked up from
    // the new one.
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("LD_PRELOAD", probe, 1);
    setenv(descriptorVariable, std::to_string(writeEnd).c_str(), 1);
    // Set last, so the caller's variables win over the two above.
    for (const auto& variable : environment) setenv(variable.first.c_str(), variable.second.c_str(), 1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
}

std::string temporaryDirectory() {
    std::string pattern = "/tmp/calorith-bench-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

void removeDirectory(const std::string& directory) {
    std::remove((directory + "/Error Log.txt").c_str());
    // Succeeds only on an empty directory, so other files left there keep it.
    rmdir(directory.c_str());
}

std::string readLine(int descriptor) {
    std::string line;
    char byte = 0;
    while (read(descriptor, &byte, 1) == 1 && byte != '\n') line += byte;
    return line;
}

}  // namespace

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string runProbed(const char* program, const char* probe, const char* descriptorVariable,
                      const Environment& environment) {
    int ends[2];
    if (pipe(ends) != 0) return "";
    const std::string directory = temporaryDirectory();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        startChild(program, probe, descriptorVariable, environment, ends[1], directory);
    }
    // While the parent held this end open, a child that died silently would leave readLine waiting
    // forever.
    close(ends[1]);
    const std::string line = child > 0 ? readLine(ends[0]) : "";
    close(ends[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    removeDirectory(directory);
    return line;
}

}  // namespace bench
