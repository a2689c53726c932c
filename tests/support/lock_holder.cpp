/*
 * Forks a child that takes a write lock on one byte of the file, reports through one pipe whether
 * it got it, and keeps it until the other pipe closes. It has to be another process because fcntl
 * locks belong to a process and do not conflict with its own calls. Releasing closes the pipe and
 * then waits for the child, so the lock is gone on return.
 */
#include "tests/support/lock_holder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// The byte the log locks: far past any end it reaches (log/error_log.cpp).
const off_t logLockOffset = off_t(0x7FFFFFFF) << 32;

// In the child: only calls that are safe after a fork of a threaded process.
void holdUntilReleased(const std::string& path, int ready, int released) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = logLockOffset;
    range.l_len = 1;
    const char answer = file >= 0 && fcntl(file, F_SETLK, &range) == 0 ? 1 : 0;
    if (write(ready, &answer, 1) != 1) _exit(1);
    char ignored;
    while (read(released, &ignored, 1) > 0) {
    }
    _exit(0);
}

}  // namespace

LockHolder::LockHolder(const std::string& path) {
    int ready[2];
    int released[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    if (pipe2(released, O_CLOEXEC) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    holder = fork();
    if (holder == 0) {
        // The child must drop its copy of the write end, or its read would never see the end of
        // the pipe.
        close(released[1]);
        holdUntilReleased(path, ready[1], released[0]);
    }
    close(ready[1]);
    close(released[0]);
    releasePipe = released[1];
    char answer = 0;
    holding = holder > 0 && read(ready[0], &answer, 1) == 1 && answer == 1;
    close(ready[0]);
}

LockHolder::~LockHolder() { release(); }

void LockHolder::release() {
    if (releasePipe >= 0) close(releasePipe);
    releasePipe = -1;
    if (holder > 0) waitpid(holder, nullptr, 0);
    holder = -1;
    holding = false;
}

}  // namespace testing_support
