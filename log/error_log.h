// The diagnostics log, "Error Log.txt": one line per record, the file opened
// and closed around every record so that it is complete at every moment.
#pragma once

#include <cstdio>

class ErrorLog {
public:
    ~ErrorLog();

    bool open(const char* path);
    void logInfo(const char* format, ...);
    void logError(const char* format, ...);
    void logNewLine();
    bool close();

    std::FILE* file;
};

extern ErrorLog errorLog;
