// Win32 file calls over the POSIX calls of Emscripten's in-memory file
// system, with the Linux layer's contract: the handle is the descriptor,
// errno becomes the Win32 error, exclusive creation fails on any name that
// exists, and a move without MOVEFILE_REPLACE_EXISTING replaces nothing. The
// page runs one thread and no other process shares the file system, so the
// check before the rename cannot be raced. A file moved into place is
// finished: the page offers it as a download.
#include "platform/win32_api/win32.h"
#include "platform/web/page.h"

#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One value serves the whole layer, plain rather than thread_local because the page runs a single
// thread. Most successful calls leave it alone, so it means something only straight after a call
// that failed; SetFilePointer is the one that clears it.
DWORD lastError = NO_ERROR;

// Several errno values share a Win32 code, so the mapping cannot be turned back. Anything not
// listed, such as EIO, comes out as ERROR_WRITE_FAULT.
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
        return ERROR_ACCESS_DENIED;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    default:
        return ERROR_WRITE_FAULT;
    }
}

// The result type is deduced from the argument, so one helper serves calls returning BOOL, HANDLE
// or DWORD, and a failure can be recorded and returned in one expression.
template <typename Result>
Result failWith(DWORD code, Result result) {
    lastError = code;
    return result;
}

// Reads errno at once, so it has to follow the failed POSIX call directly; another library call in
// between could overwrite the cause.
template <typename Result>
Result failWithErrno(Result result) {
    return failWith(errorCodeOf(errno), result);
}

// The cast goes through intptr_t because a pointer and an int may differ in width. The handle is
// the number itself and owns no memory: descriptor 5 becomes the pointer value 5 and comes back as
// 5.
int descriptorOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }
HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor)); }
// Tests the value, not whether the file is open. Descriptor 0 makes a null handle and passes;
// INVALID_HANDLE_VALUE, which is -1, does not. For a closed descriptor, write, lseek and close
// report EBADF, which becomes the same ERROR_INVALID_HANDLE.
bool isHandle(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && descriptorOf(handle) >= 0; }

// The result is or-ed into open's flags, and since 0 is a valid answer, -1 marks a disposition
// that is not supported. Callers must test for it first, because -1 as flags would set every bit.
int openFlagsFor(DWORD disposition) {
    switch (disposition) {
    case CREATE_NEW:
        return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return 0;
    case OPEN_ALWAYS:
        return O_CREAT;
    default:
        return -1;
    }
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing.
bool exists(const char* name) {
    struct stat status;
    return lstat(name, &status) == 0;
}

}  // namespace

DWORD WINAPI GetLastError() { return lastError; }

// Takes write access alone; any other access mask is refused before the file system is touched.
// The unnamed parameters have no effect here.
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD creationDisposition,
                          DWORD, HANDLE) {
    const int disposition = openFlagsFor(creationDisposition);
    if (!fileName || disposition < 0 || desiredAccess != static_cast<DWORD>(GENERIC_WRITE))
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    struct stat status;
    // stat follows links, so a link to a regular file passes while a directory or device is
    // refused. If nothing is there, stat fails and open decides: it creates the file or reports
    // ENOENT.
    if (stat(fileName, &status) == 0 && !S_ISREG(status.st_mode)) {
        return failWith(creationDisposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED,
                        INVALID_HANDLE_VALUE);
    }
    // The disposition bits do the rest. With CREATE_NEW an existing file gives EEXIST, with
    // CREATE_ALWAYS it is emptied by the open itself, and with OPEN_ALWAYS it keeps its contents.
    const int descriptor = open(fileName, O_WRONLY | disposition, 0666);
    if (descriptor < 0) return failWithErrno(INVALID_HANDLE_VALUE);
    return handleOf(descriptor);
}

// Repeats write until all bytes are taken. If 10 bytes are asked for and the first write takes 6,
// next moves on by 6, left becomes 4 and the count reads 6; after a failure the count still tells
// how much was written. A length of 0 succeeds without a write.
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED) {
    if (bytesWritten) *bytesWritten = 0;
    if (!isHandle(file)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    const char* next = static_cast<const char*>(buffer);
    DWORD left = bytesToWrite;
    while (left > 0) {
        const ssize_t written = write(descriptorOf(file), next, left);
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno and would loop forever, so it is reported as a full
        // disk.
        if (written <= 0) return written < 0 ? failWithErrno(FALSE) : failWith(ERROR_DISK_FULL, FALSE);
        next += written;
        left -= static_cast<DWORD>(written);
        if (bytesWritten) *bytesWritten += static_cast<DWORD>(written);
    }
    return TRUE;
}

// Without distanceHigh the distance is a signed 32-bit value; with it, the two halves form one
// signed 64-bit offset. Any method other than FILE_BEGIN and FILE_CURRENT counts from the end.
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
    if (!isHandle(file)) return failWith(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
    const int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    off_t offset = distance;
    if (distanceHigh) {
        // Both halves pass through uint32_t so that a negative low half is not sign-extended over
        // the high one. High -1 and low -16 join to 0xFFFFFFFFFFFFFFF0, which is -16; high 1 and
        // low 0 give 4294967296.
        offset = static_cast<off_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(*distanceHigh)) << 32) |
                                    static_cast<std::uint32_t>(distance));
    }
    const off_t position = lseek(descriptorOf(file), offset, whence);
    if (position < 0) return failWithErrno(INVALID_SET_FILE_POINTER);
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(position) >> 32);
    // A valid position can have a low half equal to INVALID_SET_FILE_POINTER, so the error is
    // cleared to let the caller tell that from a failure.
    lastError = NO_ERROR;
    return static_cast<DWORD>(position);
}

BOOL WINAPI SetEndOfFile(HANDLE file) {
    if (!isHandle(file)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    // Seeking by 0 from the current position only reads it. ftruncate then cuts the file there or
    // extends it with zeros, and leaves the position where it was.
    const off_t position = lseek(descriptorOf(file), 0, SEEK_CUR);
    if (position < 0 || ftruncate(descriptorOf(file), position) != 0) return failWithErrno(FALSE);
    return TRUE;
}

// The handle must not be used after this: a later open may be given the same descriptor number,
// and the old handle would then name that file.
BOOL WINAPI CloseHandle(HANDLE object) {
    if (!isHandle(object)) return failWith(ERROR_INVALID_HANDLE, FALSE);
    if (close(descriptorOf(object)) != 0) return failWithErrno(FALSE);
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) {
    if (!fileName || unlink(fileName) != 0) return failWithErrno(FALSE);
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
    if (!existingFileName || !newFileName) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    // rename replaces an existing target silently, so the refusal has to come before it.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && exists(newFileName)) return failWith(ERROR_ALREADY_EXISTS, FALSE);
    if (std::rename(existingFileName, newFileName) != 0) return failWithErrno(FALSE);
    // Reached only after the rename succeeded, so a failed move offers nothing.
    page::offerDownload(newFileName);
    return TRUE;
}

// One program writes a page's file system, so no lock is ever held by
// another: a lock on a file this program has open is granted at once.
BOOL WINAPI LockFileEx(HANDLE file, DWORD, DWORD, DWORD, DWORD, LPOVERLAPPED overlapped) {
    if (!isHandle(file) || !overlapped) return failWith(ERROR_INVALID_HANDLE, FALSE);
    return TRUE;
}

// Makes the same argument checks as LockFileEx and has nothing to release, since granting a lock
// records nothing.
BOOL WINAPI UnlockFileEx(HANDLE file, DWORD, DWORD, DWORD, LPOVERLAPPED overlapped) {
    if (!isHandle(file) || !overlapped) return failWith(ERROR_INVALID_HANDLE, FALSE);
    return TRUE;
}
