/*
 * Holds pending errors in the order they were first raised; a code that is already waiting is
 * still traced but not queued a second time.
 */
#include "emulation/error_queue.h"

#include "emulation/error_trace.h"

#include <algorithm>

namespace emulation {

void ErrorQueue::raise(GLenum code) {
    errorTrace::raised(code);
    if (std::find(pending.begin(), pending.end(), code) == pending.end()) pending.push_back(code);
}

GLenum ErrorQueue::take() {
    if (pending.empty()) return GL_NO_ERROR;
    const GLenum code = pending.front();
    pending.erase(pending.begin());
    return code;
}

}  // namespace emulation
