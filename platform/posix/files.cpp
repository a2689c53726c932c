// Win32 file calls over POSIX descriptors, for every platform that stands in
// for Windows: the handle is the descriptor, and errno becomes the Win32
// error code that GetLastError reports, per thread. A link at a name is
// never followed when the call asks for the link itself
// (FILE_FLAG_OPEN_REPARSE_POINT), nor by exclusive creation. Where the
// platforms differ, the call takes a step of file_steps.h.
#include "platform/posix/file_steps.h"
#include "platform/win32_api/win32.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local DWORD lastError = NO_ERROR;

DWORD errorCodeOf(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    case EAGAIN:
        return ERROR_LOCK_VIOLATION;
    default:
        return ERROR_WRITE_FAULT;
    }
}

template <typename Result>
Result failWith(DWORD code, Result result) {
    lastError = code;
    return result;
}

template <typename Result>
Result failWithErrno(Result result) {
    return failWith(errorCodeOf(errno), result);
}

int descriptorOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor)); }

int openFlagsFor(DWORD disposition) {
    switch (disposition) {
    case CREATE_NEW:
        return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return O_CREAT;  // emptied once the file is known to be ours alone
    case OPEN_EXISTING:
        return 0;
    case OPEN_ALWAYS:
        return O_CREAT;
    default:
        return -1;
    }
}

bool isHandle(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && descriptorOf(handle) >= 0; }

}  // namespace

DWORD WINAPI GetLastError() { return lastError; }

void WINAPI SetLastError(DWORD errorCode) { lastError = errorCode; }

// Only writing is asked for by the program; the share mode, security and
// template have no POSIX counterpart. Exclusive creation never follows a
// link, dangling or not (O_EXCL), and a name that exists (whatever it is)
// fails with ERROR_FILE_EXISTS, as on Windows.
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE) {
    const int disposition = openFlagsFor(creationDisposition);
    if (!fileName || disposition < 0 || desiredAccess != static_cast<DWORD>(GENERIC_WRITE))
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    if (file_steps::callFails("CreateFileA")) return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    int flags = O_WRONLY | O_CLOEXEC | disposition;
    if (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) flags |= file_steps::linkNotFollowed();
    // A FIFO or device at the name must not hold the program up.
    const int descriptor = open(fileName, flags | O_NONBLOCK, 0666);
    if (descriptor < 0) return failWithErrno(INVALID_HANDLE_VALUE);
    // Only a regular file with no other name may be written, and a file
    // replaced whole is emptied only then: a hard link planted at the name
    // would otherwise pass its target's contents away.
    struct stat status;
    const bool ours =
        fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && !file_steps::hasOtherNames(status.st_nlink);
    if (!ours || (creationDisposition == CREATE_ALWAYS && ftruncate(descriptor, 0) != 0)) {
        close(descriptor);
        return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return handleOf(descriptor);
}

// A file write on Windows writes everything or fails; POSIX may write less,
// so the rest is written until done or refused. `bytesWritten` then says how
// much reached the file.
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED) {
    if (bytesWritten) *bytesWritten = 0;
    if (!isHandle(file)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    if (file_steps::callFails("WriteFile")) return failWith(ERROR_DISK_FULL, FALSE);
    const char* next = static_cast<const char*>(buffer);
    DWORD left = bytesToWrite;
    while (left > 0) {
        const ssize_t written = write(descriptorOf(file), next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? failWithErrno(FALSE) : failWith(ERROR_DISK_FULL, FALSE);
        next += written;
        left -= static_cast<DWORD>(written);
        if (bytesWritten) *bytesWritten += static_cast<DWORD>(written);
    }
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
    if (!isHandle(file)) return failWith(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    const int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    off_t offset = distance;
    if (distanceHigh)
        offset = static_cast<off_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
                                    static_cast<std::uint32_t>(distance));
    const off_t position = lseek(descriptorOf(file), offset, whence);
    if (position < 0) return failWithErrno(INVALID_SET_FILE_POINTER);
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    lastError = NO_ERROR;
    return static_cast<DWORD>(position);
}

BOOL WINAPI SetEndOfFile(HANDLE file) {
    if (!isHandle(file)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    const off_t position = lseek(descriptorOf(file), 0, SEEK_CUR);
    if (position < 0 || ftruncate(descriptorOf(file), position) != 0) return failWithErrno(FALSE);
    return TRUE;
}

// Closing is where some file systems report a write that did not land.
BOOL WINAPI CloseHandle(HANDLE object) {
    if (!isHandle(object)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    const int result = close(descriptorOf(object));
    if (file_steps::callFails("CloseHandle")) return failWith(ERROR_WRITE_FAULT, FALSE);
    if (result != 0 && errno != EINTR) return failWithErrno(FALSE);
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
    if (!fileName) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    if (unlink(fileName) != 0) return failWithErrno(FALSE);
    return TRUE;
}

// Without MOVEFILE_REPLACE_EXISTING nothing under the new name is replaced,
// even a dangling link.
BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
    if (!existingFileName || !newFileName) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    if (file_steps::callFails("MoveFileExA")) return failWith(ERROR_ALREADY_EXISTS, FALSE);
    const int moved = (flags & MOVEFILE_REPLACE_EXISTING)
                          ? std::rename(existingFileName, newFileName)
                          : file_steps::moveWithoutReplacing(existingFileName, newFileName);
    if (moved != 0) return errno == EEXIST ? failWith(ERROR_ALREADY_EXISTS, FALSE) : failWithErrno(FALSE);
    file_steps::fileFinished(newFileName);
    return TRUE;
}

namespace {

off_t offsetOf(DWORD low, DWORD high) { return static_cast<off_t>((static_cast<std::uint64_t>(high) << 32) | low); }

// Locks that belong to the handle, as on Windows, and not to the process:
// closing another descriptor of the same file keeps them.
BOOL lockRange(HANDLE file, bool take, bool wait, DWORD bytesLow, DWORD bytesHigh, LPOVERLAPPED overlapped) {
    if (!isHandle(file) || !overlapped) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    const off_t start = offsetOf(overlapped->Offset, overlapped->OffsetHigh);
    if (file_steps::lockRange(descriptorOf(file), take, wait, start, offsetOf(bytesLow, bytesHigh)) != 0)
        return failWithErrno(FALSE);
    return TRUE;
}

}  // namespace

// Only exclusive locks: the layer's file handles are opened for writing.
BOOL WINAPI LockFileEx(HANDLE file, DWORD flags, DWORD, DWORD bytesLow, DWORD bytesHigh, LPOVERLAPPED overlapped) {
    if (!(flags & LOCKFILE_EXCLUSIVE_LOCK)) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    if (file_steps::callFails("LockFileEx")) return failWith(ERROR_NOT_SUPPORTED, FALSE);
    const bool wait = !(flags & LOCKFILE_FAIL_IMMEDIATELY);
    return lockRange(file, true, wait, bytesLow, bytesHigh, overlapped);
}

BOOL WINAPI UnlockFileEx(HANDLE file, DWORD, DWORD bytesLow, DWORD bytesHigh, LPOVERLAPPED overlapped) {
    return lockRange(file, false, false, bytesLow, bytesHigh, overlapped);
}
