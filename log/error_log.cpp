#include "log/error_log.h"

#include <cstdarg>

namespace {

const char* const logFileName = "Error Log.txt";
const char* const infoPrefix = "<-> ";
const char* const errorPrefix = "<!> ";

}  // namespace

ErrorLog errorLog;

ErrorLog::~ErrorLog() { close(); }

bool ErrorLog::open(const char* path) {
    std::FILE* created = std::fopen(path, "wb");
    if (!created) return false;
    std::fclose(created);
    return true;
}

void ErrorLog::logInfo(const char* format, ...) {
    file = std::fopen(logFileName, "a+");
    if (!file) return;
    std::fputs(infoPrefix, file);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputs("\n", file);
    close();
}

void ErrorLog::logError(const char* format, ...) {
    file = std::fopen(logFileName, "a+");
    if (!file) return;
    va_list arguments;
    va_start(arguments, format);
    va_list echoArguments;
    va_copy(echoArguments, arguments);
    std::fputs(errorPrefix, file);
    std::vfprintf(file, format, arguments);
    std::fputs("\n", file);
    std::fputs(errorPrefix, stdout);
    std::vfprintf(stdout, format, echoArguments);
    std::fputs("\n", stdout);
    va_end(echoArguments);
    va_end(arguments);
    close();
}

void ErrorLog::logNewLine() {
    file = std::fopen(logFileName, "a+");
    if (!file) return;
    std::fputs("\n", file);
    close();
}

bool ErrorLog::close() {
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    return true;
}
