// The error messages the program's sources can log, found by reading the
// sources: every errorLog.logError call, with the texts it can give.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct LoggedError {
    std::string place;    // "framework/gl_window.cpp:91"
    std::string message;  // the logged text; "%s" or "%d" where the call fills in a value it is given
};

struct ErrorMessageScan {
    std::vector<LoggedError> messages;
    // Calls whose texts the scan cannot tell, one line each.
    std::vector<std::string> unknown;
};

// Reads every C++ source of the program under sourceRoot: all folders but
// tests/, bench/, tools/, docs/, cmake/, hidden ones and build trees.
ErrorMessageScan scanErrorMessages(const std::string& sourceRoot);

// Whether a log line's text (without "<!> ") is what the message gives,
// any text standing where the message has "%s" or "%d".
bool messageGives(const std::string& message, const std::string& logLine);

}  // namespace testing_support
