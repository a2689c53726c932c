/*
 * Mounts a size-limited tmpfs over a temporary directory, and can fill it up or put a read-only
 * bind mount on top. The destructor's body unmounts before the `mountPoint` member removes its
 * directory.
 */
#include "tests/support/small_disk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

SmallDisk::SmallDisk(const std::string& size) {
    const std::string options = "size=" + size + ",mode=0777";
    if (mount("tmpfs", mountPoint.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        isMounted = true;
    } else {
        reason = "cannot mount a " + size + " tmpfs here (" + std::strerror(errno) + "; needs root)";
    }
}

SmallDisk::~SmallDisk() {
    // Mounts stack on the one path: the first unmount takes off the bind, the second the tmpfs.
    if (boundReadOnly) umount2(mountPoint.path().c_str(), MNT_DETACH);
    if (isMounted) umount2(mountPoint.path().c_str(), MNT_DETACH);
}

bool SmallDisk::makeReadOnly() {
    const char* where = mountPoint.path().c_str();
    if (!isMounted || mount(where, where, nullptr, MS_BIND, nullptr) != 0) return false;
    // Set before the remount, so the bind is undone even if that fails.
    boundReadOnly = true;
    // A plain bind ignores MS_RDONLY; only this second, remounting call applies it.
    return mount(nullptr, where, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void SmallDisk::fill() {
    const int filler = open(file("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (filler < 0) return;
    const std::vector<char> block(4096, 'f');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    // The last block may have gone in part: fill its rest byte by byte.
    while (write(filler, "f", 1) > 0) {
    }
    close(filler);
}

}  // namespace testing_support
