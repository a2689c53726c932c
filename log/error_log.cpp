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

bool lockLog(HANDLE file) {
    OVERLAPPED where = lockedByte();
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &where);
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
    if (!created) return false;
    const bool locked = lockLog(created);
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
    if (!file) return;
    const bool locked = lockLog(file);
    LONG endHigh = 0;
    const DWORD end = SetFilePointer(file, 0, &endHigh, FILE_END);
    if (end != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR) {
        DWORD written = 0;
        if (!WriteFile(file, text, static_cast<DWORD>(size), &written, nullptr) || written != size) {
            LONG high = endHigh;
            SetFilePointer(file, static_cast<LONG>(end), &high, FILE_BEGIN);
            SetEndOfFile(file);
        }
    }
    if (locked) unlockLog(file);
    close();
}

bool ErrorLog::close() {
    if (file) {
        CloseHandle(file);
        file = nullptr;
    }
    return true;
}
