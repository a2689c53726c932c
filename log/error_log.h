// The diagnostics log, "Error Log.txt": one line per record, the file opened
// and closed around every record so that it is complete at every moment.
// A record reaches the file whole or not at all, and whole lines of other
// programs writing the same log are never overwritten; error records are
// echoed on standard output whether or not the file took them. A log that
// cannot be written is said once on standard error, with the cause; a lock
// another program holds for too long is named there too, and the records
// it keeps from the file are written there instead.
#pragma once

#include "platform/gl_platform.h"

class ErrorLog {
public:
    ~ErrorLog();

    bool open(const char* path);
    void logInfo(const char* format, ...);
    void logError(const char* format, ...);
    void logNewLine();
    bool close();

    // The log file while a record is being written; null between records.
    HANDLE file;

private:
    void append(const char* text, unsigned long size);
    bool lock(HANDLE opened);
    void sayUnwritable(DWORD errorCode);

    bool unwritableSaid = false;
    bool lockGivenUp = false;
};

extern ErrorLog errorLog;
