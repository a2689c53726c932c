#include "log/error_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

const char* const logFileName = "Error Log.txt";
const char* const infoPrefix = "<-> ";
const char* const errorPrefix = "<!> ";

// A link at the log's name is never followed: the log then cannot be opened.
HANDLE openLog(const char* path, DWORD disposition) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

// The lock is one byte far past any end the log reaches, so that it holds
// up only other writers of the log, never its readers nor the records
// themselves (Windows enforces a lock on the bytes it covers). Where the
// file system has no locks the record is written without one.
OVERLAPPED lockedByte() {
    OVERLAPPED where{};
    where.Offset = 0;
    where.OffsetHigh = 0x7FFFFFFF;
    return where;
}

// A lock another program holds is waited for this long, trying again every
// few milliseconds; past that the record goes to standard error, and the
// records after it try only once until the lock is free again, so that a
// lock held for ever neither stops the program nor keeps a closing signal
// from ending it.
const DWORD lockPatienceMilliseconds = 1000;
const DWORD lockRetryMilliseconds = 5;

enum class Lock { taken, held, unsupported };

Lock tryLock(HANDLE file) {
    OVERLAPPED where = lockedByte();
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) return Lock::taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? Lock::held : Lock::unsupported;
}

// Counted in retries, so that the wait needs no clock: the sleeps add up to
// the patience at least.
Lock waitForLock(HANDLE file, bool patient) {
    Lock state = tryLock(file);
    for (DWORD waited = 0; state == Lock::held && patient && waited < lockPatienceMilliseconds;
         waited += lockRetryMilliseconds) {
        Sleep(lockRetryMilliseconds);
        state = tryLock(file);
    }
    return state;
}

const char* unwritableReason(DWORD errorCode) {
    switch (errorCode) {
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_WRITE_PROTECT:
        return "the file system is read-only";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "the disk is full";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "no file descriptor is left (too many open files)";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "a link is at its name";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "its folder is gone";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "not enough memory";
    default:
        return "the system refused it";
    }
}

void unlockLog(HANDLE file) {
    OVERLAPPED where = lockedByte();
    UnlockFileEx(file, 0, 1, 0, &where);
}

// One record's text: the prefix, the expanded message and a line end. Short
// records stay on the stack; the log then allocates nothing.
class RecordText {
public:
    RecordText(const char* prefix, const char* format, va_list arguments, const char* lineEnd)
        : lineEndSize(std::char_traits<char>::length(lineEnd)) {
        va_list measuring;
        va_copy(measuring, arguments);
        const int messageLength = std::vsnprintf(nullptr, 0, format, measuring);
        va_end(measuring);
        const std::size_t prefixSize = std::char_traits<char>::length(prefix);
        const std::size_t messageSize = messageLength < 0 ? 0 : static_cast<std::size_t>(messageLength);
        size = prefixSize + messageSize + lineEndSize;
        char* buffer = local;
        if (size >= sizeof local) {
            large.resize(size + 1);
            buffer = &large[0];
        }
        std::snprintf(buffer, size + 1, "%s", prefix);
        if (messageSize > 0) std::vsnprintf(buffer + prefixSize, messageSize + 1, format, arguments);
        std::snprintf(buffer + prefixSize + messageSize, lineEndSize + 1, "%s", lineEnd);
        text = buffer;
    }
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    const char* text = nullptr;
    std::size_t size = 0;
    std::size_t lineEndSize = 0;

private:
    char local[512];
    std::string large;
};

// Standard error, a text stream too, gives "\n" the platform's line end.
void sayOnStandardError(const char* text, unsigned long size) {
    const unsigned long lineEndSize = sizeof PLATFORM_LINE_END - 1;
    const bool wholeLine = size >= lineEndSize && std::char_traits<char>::compare(text + size - lineEndSize,
                                                                                  PLATFORM_LINE_END, lineEndSize) == 0;
    std::fwrite(text, 1, wholeLine ? size - lineEndSize : size, stderr);
    if (wholeLine) std::fputc('\n', stderr);
}

// Standard output, a text stream, gives "\n" the platform's own line end.
void echo(const RecordText& record) {
    std::fwrite(record.text, 1, record.size - record.lineEndSize, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

ErrorLog errorLog;

ErrorLog::~ErrorLog() { close(); }

// Emptied under the lock too: a record another program in this folder is
// writing meanwhile then lands at the new end, not past a gap of zeros.
bool ErrorLog::open(const char* path) {
    HANDLE created = openLog(path, OPEN_ALWAYS);
    if (!created) {
        sayUnwritable(GetLastError());
        return false;
    }
    const bool locked = lock(created);
    SetFilePointer(created, 0, nullptr, FILE_BEGIN);
    const bool emptied = SetEndOfFile(created);
    if (locked) unlockLog(created);
    CloseHandle(created);
    return emptied;
}

void ErrorLog::logInfo(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const RecordText record(infoPrefix, format, arguments, PLATFORM_LINE_END);
    va_end(arguments);
    append(record.text, record.size);
}

void ErrorLog::logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const RecordText record(errorPrefix, format, arguments, PLATFORM_LINE_END);
    va_end(arguments);
    append(record.text, record.size);
    echo(record);
}

void ErrorLog::logNewLine() { append(PLATFORM_LINE_END, sizeof PLATFORM_LINE_END - 1); }

// The record goes at the end of the file in one write; a write that does
// not take it whole (a full disk) is cut off again, so no line is torn.
// Other programs in this folder write the same log: finding the end,
// writing and cutting off happen under its lock, or two records would land
// at one end, the later over the earlier.
void ErrorLog::append(const char* text, unsigned long size) {
    file = openLog(logFileName, OPEN_ALWAYS);
    if (!file) {
        sayUnwritable(GetLastError());
        return;
    }
    if (!lock(file)) {
        sayOnStandardError(text, size);
        close();
        return;
    }
    LONG endHigh = 0;
    const DWORD end = SetFilePointer(file, 0, &endHigh, FILE_END);
    if (end != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR) {
        DWORD written = 0;
        if (!WriteFile(file, text, static_cast<DWORD>(size), &written, nullptr) || written != size) {
            sayUnwritable(GetLastError());
            LONG high = endHigh;
            SetFilePointer(file, static_cast<LONG>(end), &high, FILE_BEGIN);
            SetEndOfFile(file);
        }
    }
    unlockLog(file);
    close();
}

// True when the record may be written: the lock is taken, or the file
// system has none (the record is then written without one).
bool ErrorLog::lock(HANDLE opened) {
    const Lock state = waitForLock(opened, !lockGivenUp);
    if (state != Lock::held) {
        lockGivenUp = false;
        return true;
    }
    if (!lockGivenUp) {
        std::fprintf(stderr,
                     "calorith: another program has held the lock of \"%s\" for over %lu ms; the records it "
                     "keeps from the log follow here\n",
                     logFileName, static_cast<unsigned long>(lockPatienceMilliseconds));
    }
    lockGivenUp = true;
    return false;
}

void ErrorLog::sayUnwritable(DWORD errorCode) {
    if (unwritableSaid) return;
    unwritableSaid = true;
    std::fprintf(stderr, "calorith: the log \"%s\" cannot be written: %s\n", logFileName, unwritableReason(errorCode));
}

bool ErrorLog::close() {
    if (file) {
        CloseHandle(file);
        file = nullptr;
    }
    return true;
}
