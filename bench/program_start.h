// The program's own start-up, run inside a benchmark process: the real
// window, pbuffer, textures and combiner programs, with the log written to a
// temporary working directory.
#pragma once

namespace bench {

// Makes a temporary directory the working directory, for the log; leaving
// removes it with the log.
bool enterTemporaryDirectory();
void leaveTemporaryDirectory();

// errorLog.open, DemoInit and GLInit, as the entry point runs them, in a
// temporary working directory; false (with the reason on standard error)
// when start-up failed.
bool startProgram();

// DemoShutdown, then the temporary directory goes.
void stopProgram();

}  // namespace bench
