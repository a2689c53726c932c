// A small file system of its own (tmpfs), to run out of space for real.
// Mounting needs root (CAP_SYS_ADMIN); elsewhere `mounted()` is false and
// `whyNot()` says why, for the test to skip with.
#pragma once

#include "tests/support/program_run.h"

#include <string>

namespace testing_support {

class SmallDisk {
public:
    // `size` as tmpfs takes it, e.g. "200k".
    explicit SmallDisk(const std::string& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return isMounted; }
    const std::string& whyNot() const { return reason; }
    const std::string& path() const { return mountPoint.path(); }
    std::string file(const std::string& name) const { return mountPoint.file(name); }

    // Takes every block still free with a file of its own ("filler");
    // a file already there keeps the rest of its last block.
    void fill();
    // Binds the disk over itself read-only, as a read-only bind mount of a
    // folder; false when that is refused.
    bool makeReadOnly();

private:
    TemporaryDirectory mountPoint;
    bool isMounted = false;
    bool boundReadOnly = false;
    std::string reason;
};

}  // namespace testing_support
