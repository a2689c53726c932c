// Another process holding the log's lock byte, as a program stuck while it
// writes the log would, until released.
#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

class LockHolder {
public:
    // Creates the file when missing, takes the lock and returns once it is
    // held; held() is false when that failed.
    explicit LockHolder(const std::string& path);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return holding; }
    void release();

private:
    pid_t holder = -1;
    int releasePipe = -1;
    bool holding = false;
};

}  // namespace testing_support
