// The file calls' steps in Emscripten's in-memory file system. The page runs
// one thread and no other process shares its file system, so the check
// before the rename cannot be raced and no lock is ever held by another. A
// file moved into place is finished: the page offers it as a download.
#include "platform/posix/file_steps.h"
#include "platform/web/page.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace file_steps {

bool callFails(const char*) { return false; }

int linkNotFollowed() { return 0; }

bool hasOtherNames(nlink_t) { return false; }

int moveWithoutReplacing(const char* from, const char* to) {
    struct stat status;
    if (lstat(to, &status) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

void fileFinished(const char* name) { page::offerDownload(name); }

int lockRange(int, bool, bool, off_t, off_t) { return 0; }

}  // namespace file_steps
