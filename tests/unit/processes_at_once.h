// Several processes doing the same work at once, as programs started in one
// folder do: the test's own process forks them and waits for them all.
#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs `work` in `count` child processes started one after another without
// waiting, each given its number, and returns the sum of what they returned;
// a child that could not start or did not end normally adds `failedChild`.
inline int inProcessesAtOnce(int count, const std::function<int(int)>& work, int failedChild = 1) {
    std::vector<pid_t> children;
    int failures = 0;
    for (int number = 0; number < count; ++number) {
        const pid_t child = fork();
        if (child == 0) _exit(work(number));
        if (child < 0) {
            failures += failedChild;
        } else {
            children.push_back(child);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        failures += WIFEXITED(status) ? WEXITSTATUS(status) : failedChild;
    }
    return failures;
}
