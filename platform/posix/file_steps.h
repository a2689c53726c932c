// The steps in which the platforms' file calls over POSIX descriptors
// differ (platform/posix/files.cpp holds the calls themselves). Each
// platform that builds files.cpp defines these once.
#pragma once

#include <sys/types.h>

namespace file_steps {

// A call the test build is told to fail (named like "CreateFileA"); false
// where there are no test seams.
bool callFails(const char* callName);

// The open flag that keeps a link at the name from being followed, for a
// call that asks for the link itself (FILE_FLAG_OPEN_REPARSE_POINT).
int linkNotFollowed();

// True when a regular file with `links` names has another name too: a
// hard link planted at the name would pass its target's contents away.
bool hasOtherNames(nlink_t links);

// Moves `from` to `to` unless something (even a dangling link) is at `to`:
// 0, or -1 with errno (EEXIST for a taken name).
int moveWithoutReplacing(const char* from, const char* to);

// A file moved into place under its final name is finished.
void fileFinished(const char* name);

// Takes (exclusive) or releases a lock on a byte range held by the open
// descriptor, not by the process; waits for it unless told not to. 0, or -1
// with errno.
int lockRange(int descriptor, bool take, bool wait, off_t start, off_t length);

}  // namespace file_steps
