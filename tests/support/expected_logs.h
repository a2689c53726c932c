// The records a run writes, as the tests expect them, built up stage by stage.
#pragma once

#include <string>

namespace testing_support {

extern const std::string windowRecords;       // a successful window creation
extern const std::string extensionRecords;    // all eight extensions present
extern const std::string startupRecords;      // start-up through "OpenGL Initiation Successful"
extern const std::string windowReleaseRecords;  // the window's part of a normal shutdown
extern const std::string shutdownRecords;     // window release records and "Exiting..."

// The lines of `log` that are error records, each with its line end: what
// the program echoes on standard output.
std::string errorLines(const std::string& log);

}  // namespace testing_support
