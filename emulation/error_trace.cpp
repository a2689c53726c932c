/*
 * Formats calls and their errors for the trace on standard error. An entry point describes its
 * call, a CallScope makes that text the current one while the call runs, and raised joins it with
 * the error's name. While the trace is off, descriptions are empty and nothing is written.
 */
#include "emulation/error_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace emulation {

namespace errorTrace {

namespace {

// Borrowed from the innermost scope with a non-empty text; null outside any. The string must
// outlive its scope.
const std::string* described = nullptr;

// Null for an unlisted code, which raised then prints in hexadecimal.
const char* errorName(GLenum code) {
    switch (code) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case 0x0503:
        return "GL_STACK_OVERFLOW";
    case 0x0504:
        return "GL_STACK_UNDERFLOW";
    case 0x0505:
        return "GL_OUT_OF_MEMORY";
    default:
        return nullptr;
    }
}

std::string formatted(const Argument& argument) {
    char text[64];
    switch (argument.kind) {
    case Argument::ENUM:
        std::snprintf(text, sizeof text, "%s=0x%04X", argument.name, static_cast<unsigned>(argument.value));
        break;
    case Argument::INT:
        std::snprintf(text, sizeof text, "%s=%d", argument.name, static_cast<int>(argument.value));
        break;
    case Argument::FLOAT:
        std::snprintf(text, sizeof text, "%s=%g", argument.name, argument.value);
        break;
    case Argument::BOOLEAN:
        std::snprintf(text, sizeof text, "%s=%s", argument.name, argument.value != 0 ? "GL_TRUE" : "GL_FALSE");
        break;
    }
    return text;
}

}  // namespace

// Reads the environment on every call, so a change takes effect during a run.
bool enabled() {
    const char* setting = std::getenv("CALORITH_GL_ERROR_TRACE");
    return setting && *setting && std::strcmp(setting, "0") != 0;
}

std::string describe(const char* call, std::initializer_list<Argument> arguments) {
    if (!enabled()) return std::string();
    std::string text = call;
    const char* separator = " (";
    for (const Argument& argument : arguments) {
        text += separator + formatted(argument);
        separator = ", ";
    }
    if (arguments.size() > 0) text += ')';
    return text;
}

// An empty description leaves the outer one in force. The previous pointer is restored on leaving,
// so scopes must end in reverse order.
CallScope::CallScope(const std::string& call) : outer(described) {
    if (!call.empty()) described = &call;
}

CallScope::~CallScope() { described = outer; }

void raised(GLenum code) {
    if (!enabled()) return;
    const char* name = errorName(code);
    const std::string call = described && !described->empty() ? *described : "(an OpenGL call)";
    // Splits at the first " (" to put the error between name and arguments. The fallback text has
    // no space before its bracket, so it stays whole as the name.
    const std::size_t open = call.find(" (");
    const std::string callName = call.substr(0, open);
    const std::string arguments = open == std::string::npos ? "" : call.substr(open);
    if (name) {
        std::fprintf(stderr, "%s: %s%s\n", callName.c_str(), name, arguments.c_str());
    } else {
        std::fprintf(stderr, "%s: 0x%04X%s\n", callName.c_str(), static_cast<unsigned>(code), arguments.c_str());
    }
}

}  // namespace errorTrace

}  // namespace emulation
