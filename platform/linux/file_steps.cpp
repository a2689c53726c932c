// The file calls' Linux steps: the test seams, O_NOFOLLOW, renameat2 with
// its link fallback, and open-file-description locks.
#include "platform/linux/seams/seams.h"
#include "platform/posix/file_steps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A file system without RENAME_NOREPLACE answers EINVAL, as the test seam
// "MoveFileExA.renameat2" does.
int renameWithoutReplacing(const char* from, const char* to) {
    if (seams::callFails("MoveFileExA.renameat2")) {
        errno = EINVAL;
        return -1;
    }
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

}  // namespace

namespace file_steps {

bool callFails(const char* callName) { return seams::callFails(callName); }

int linkNotFollowed() { return O_NOFOLLOW; }

bool hasOtherNames(nlink_t links) { return links != 1; }

// Where the file system lacks RENAME_NOREPLACE: a hard link under the new
// name, which never replaces, and the old name removed.
int moveWithoutReplacing(const char* from, const char* to) {
    if (renameWithoutReplacing(from, to) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (link(from, to) != 0) return -1;
    unlink(from);
    return 0;
}

void fileFinished(const char*) {}

int lockRange(int descriptor, bool take, bool wait, off_t start, off_t length) {
    struct flock range {};
    range.l_type = take ? F_WRLCK : F_UNLCK;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    const int command = wait ? F_OFD_SETLKW : F_OFD_SETLK;
    int result;
    do {
        result = fcntl(descriptor, command, &range);
    } while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace file_steps
