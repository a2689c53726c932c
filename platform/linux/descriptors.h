// The process's file descriptors, as far as the layer must care for them.
#pragma once

namespace descriptors {

// Standard input, output and error closed when the program starts are opened
// on /dev/null, so that no file or socket opened later takes their numbers:
// an error echoed to a closed standard output would otherwise go into
// whatever took descriptor 1, such as the X connection. Answers whether
// standard output was among them.
bool openClosedStandardStreams();

// True when the process cannot open one more descriptor (its limit, or the
// system's, is reached): the cause to name when a call that needs one fails.
bool exhausted();
// The process's descriptor limit.
unsigned long limit();
// True when the limit leaves room for a helper thread's descriptors beside
// the start-up's own: under a tight limit a descriptor the helper holds for a
// moment is one the X connection or the GL driver may fail without.
bool roomForHelpers();

}  // namespace descriptors
