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

// One record's text: the prefix, the expanded message and a line end. Short
// records stay on the stack; the log then allocates nothing.
class RecordText {
public:
    RecordText(const char* prefix, const char* format, va_list arguments, const char* lineEnd) {
        va_list measuring;
        va_copy(measuring, arguments);
        const int length = std::snprintf(local, sizeof local, "%s", prefix);
        const int messageLength = std::vsnprintf(local + length, sizeof local - length, format, measuring);
        va_end(measuring);
        if (messageLength < 0) {
            local[length] = '\0';
            messageSize = 0;
        } else {
            messageSize = static_cast<std::size_t>(messageLength);
        }
        const std::size_t lineEndSize = std::char_traits<char>::length(lineEnd);
        const std::size_t total = length + messageSize + lineEndSize;
        if (total < sizeof local) {
            std::snprintf(local + length + messageSize, sizeof local - length - messageSize, "%s", lineEnd);
            text = local;
        } else {
            large.resize(total + 1);
            std::snprintf(&large[0], large.size(), "%s", prefix);
            std::vsnprintf(&large[length], large.size() - length, format, arguments);
            std::snprintf(&large[length + messageSize], large.size() - length - messageSize, "%s", lineEnd);
            text = large.data();
        }
        size = total;
    }
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    const char* text = nullptr;
    std::size_t size = 0;

private:
    char local[512];
    std::string large;
    std::size_t messageSize = 0;
};

void echo(const RecordText& record) {
    std::fwrite(record.text, 1, record.size, stdout);
    std::fflush(stdout);
}

}  // namespace

ErrorLog errorLog;

ErrorLog::~ErrorLog() { close(); }

bool ErrorLog::open(const char* path) {
    HANDLE created = openLog(path, CREATE_ALWAYS);
    if (!created) return false;
    CloseHandle(created);
    return true;
}

void ErrorLog::logInfo(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const RecordText record(infoPrefix, format, arguments, PLATFORM_LINE_END);
    va_end(arguments);
    append(record.text, record.size);
}

// The echo ends its line with "\n": standard output, a text stream, gives
// the platform's own line end.
void ErrorLog::logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list echoArguments;
    va_copy(echoArguments, arguments);
    const RecordText record(errorPrefix, format, arguments, PLATFORM_LINE_END);
    const RecordText echoed(errorPrefix, format, echoArguments, "\n");
    va_end(echoArguments);
    va_end(arguments);
    append(record.text, record.size);
    echo(echoed);
}

void ErrorLog::logNewLine() { append(PLATFORM_LINE_END, sizeof PLATFORM_LINE_END - 1); }

// The record goes at the end of the file in one write; a write that does
// not take it whole (a full disk) is cut off again, so no line is torn.
void ErrorLog::append(const char* text, unsigned long size) {
    file = openLog(logFileName, OPEN_ALWAYS);
    if (!file) return;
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
    close();
}

bool ErrorLog::close() {
    if (file) {
        CloseHandle(file);
        file = nullptr;
    }
    return true;
}
