#include "platform/linux/descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace descriptors {

bool openClosedStandardStreams() {
    bool outputClosed = false;
    for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard) {
        if (fcntl(standard, F_GETFD) >= 0 || errno != EBADF) continue;
        if (standard == STDOUT_FILENO) outputClosed = true;
        // The lowest free number is this one, the lower ones being open.
        if (open("/dev/null", standard == STDIN_FILENO ? O_RDONLY : O_WRONLY) >= 0) continue;
        // Without /dev/null (a bare chroot), the number is held all the same.
        open("/", O_RDONLY | O_DIRECTORY);
    }
    return outputClosed;
}

bool exhausted() {
    const int probe = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (probe >= 0) {
        close(probe);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

unsigned long limit() {
    struct rlimit descriptorLimit {};
    if (getrlimit(RLIMIT_NOFILE, &descriptorLimit) != 0) return 0;
    return static_cast<unsigned long>(descriptorLimit.rlim_cur);
}

bool roomForHelpers() {
    // Far above what a start-up opens (the X connection, the log, the GL
    // driver's libraries and devices, the font) and far below any usual limit.
    const unsigned long ample = 256;
    return limit() >= ample;
}

}  // namespace descriptors
