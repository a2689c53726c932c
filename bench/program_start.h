// The program's own start-up, run inside a benchmark process: the real
// window, pbuffer, textures and combiner programs, with the log written to a
// temporary working directory.
#pragma once

namespace bench {

// errorLog.open, DemoInit and GLInit, as the entry point runs them; false
// (with the reason on standard error) when start-up failed.
bool startProgram();

// DemoShutdown, then the temporary directory goes.
void stopProgram();

}  // namespace bench
