// An opt-in trace of the GL errors the emulation raises, for finding where
// a program goes wrong: with CALORITH_GL_ERROR_TRACE set to anything but
// "" or "0", every error raised is written to standard error with the call
// that raised it and the call's arguments, one line each:
//   glCombinerInputNV: GL_INVALID_ENUM (stage=0x8550, portion=0x1907, ...)
// Without it nothing is formatted and nothing written.
#pragma once

#include "emulation/gl_names.h"

#include <initializer_list>
#include <string>

namespace emulation {

namespace errorTrace {

bool enabled();

// One argument of a call, as the trace writes it.
struct Argument {
    enum Kind { ENUM, INT, FLOAT, BOOLEAN };
    const char* name;
    Kind kind;
    double value;
};

// "glCombinerInputNV (stage=0x8550, ...)", or "" while the trace is off.
std::string describe(const char* call, std::initializer_list<Argument> arguments);

// While one lives, the errors raised are the described call's.
class CallScope {
public:
    explicit CallScope(const std::string& described);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    const std::string* outer;
};

// From the error queue, for every error raised.
void raised(GLenum code);

}  // namespace errorTrace

}  // namespace emulation
