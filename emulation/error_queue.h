// The GL errors the emulation raised and glGetError has not reported yet.
// Like the driver's flags, each code is held at most once.
#pragma once

#include "emulation/gl_names.h"

#include <vector>

namespace emulation {

class ErrorQueue {
public:
    void raise(GLenum code);
    // The oldest pending code, removed, or GL_NO_ERROR.
    GLenum take();

private:
    std::vector<GLenum> pending;
};

}  // namespace emulation
