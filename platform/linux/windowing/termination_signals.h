// SIGTERM, SIGINT and SIGHUP ask the program to close, as its close box
// does: the handler only notes the request, and the next PeekMessageA turns
// it into WM_CLOSE for each top-level window. A second signal while the
// program shuts down ends it at once.
#pragma once

namespace terminationSignals {

void catchSignals();
// True once per caught request: the caller then delivers it.
bool takeRequest();

}  // namespace terminationSignals
