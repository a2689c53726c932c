// SIGTERM, SIGINT and SIGHUP ask the program to close, as its close box
// does: the handler only notes the request, and the next PeekMessageA turns
// it into WM_CLOSE for each top-level window. A second signal while the
// program shuts down ends it at once, and so does the first when the run
// has not ended in bounded time after it (what it waited for is said on
// standard error). A signal ignored at start stays ignored.
#pragma once

namespace terminationSignals {

void catchSignals();
// True once per caught request: the caller then delivers it.
bool takeRequest();
// Readable once a request has been caught since the last drainWakes, so that
// a wait on descriptors also ends for a signal, whichever thread took it;
// -1 before catchSignals.
int wakeDescriptor();
void drainWakes();

}  // namespace terminationSignals
