/*
 * Receives the program's register combiner calls and hands them to the setter and getter
 * functions, together with the current context's record. A setter entry point first copies what
 * the caller's pointer holds and describes the call for the error trace; runSetter then records
 * the work in the list being compiled, runs it now, or does both. A getter goes through runGetter,
 * which runs at once and passes the caller's pointer straight on. When the registry gives no
 * emulating context, both return without effect. entryPoint maps the public names to these
 * functions.
 */
#include "emulation/entry_points.h"

#include "emulation/context_registry.h"
#include "emulation/error_trace.h"
#include "emulation/getters.h"
#include "emulation/named_functions.h"
#include "emulation/setters.h"

#include <array>
#include <cstring>
#include <utility>

namespace emulation {

namespace {

using errorTrace::Argument;
const Argument::Kind ENUM = Argument::ENUM;

// The context a call applies to, or null when it is not emulated here or the
// call came between glBegin and glEnd (which raises the error).
ContextRecord* callableContext() {
    // Serves the getters only. Setters can't use it, because they have to look for a list being
    // compiled before they test for glBegin.
    ContextRecord* context = registry::emulating();
    if (context && context->draw.insideBegin) {
        context->errors.raise(GL_INVALID_OPERATION);
        return nullptr;
    }
    return context;
}

// Setters are compiled into display lists like the driver's rendering
// commands, with their errors raised when they execute (and named after the
// call that was compiled).
template <typename Command>
void runSetter(const std::string& call, Command command) {
    // The command is a callable that takes the record as its argument rather than capturing it, so
    // a compiled command acts on whichever context executes the list, which may be another one
    // that shares it.
    ContextRecord* context = registry::emulating();
    if (!context) return;
    // This comes before the glBegin test below: a call that is only compiled returns from here and
    // raises nothing now.
    if (context->compiling.active()) {
        ListOp op;
        op.kind = ListOp::COMMAND;
        // Both captures are copies, since the list outlives this call. CallScope keeps only a
        // pointer to the string it is given, and the copy inside the closure stays alive for as
        // long as the command runs.
        op.command = [call, command](ContextRecord& c) {
            errorTrace::CallScope scope(call);
            command(c);
        };
        // A true result means the call was only recorded. Otherwise it goes on and also takes
        // effect now, using the caller's own command, which is still intact because the op holds a
        // copy.
        if (compileOnly(*context, std::move(op))) return;
    }
    // Opened before the glBegin test so that an error raised there is also traced under this
    // call's name.
    errorTrace::CallScope scope(call);
    if (context->draw.insideBegin) {
        context->errors.raise(GL_INVALID_OPERATION);
        return;
    }
    command(*context);
}

// How many values the parameter calls may read from the caller's pointer. An unknown pname gives
// 0, so nothing is read for a name whose array length isn't known.
int parameterCount(GLenum pname) {
    if (pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1) return 4;
    if (pname == NUM_GENERAL_COMBINERS || pname == COLOR_SUM_CLAMP) return 1;
    return 0;
}

// Takes the values out of the caller's array at the time of the call, because a compiled command
// may run long after that array is gone. The result is always four elements, with zeros where
// nothing was read: COLOR_SUM_CLAMP with a first value of 1 gives {1, 0, 0, 0}, and a null pointer
// or an unknown pname gives four zeros.
template <typename T>
std::array<T, 4> copyParameters(GLenum pname, const T* params) {
    std::array<T, 4> copy{};
    if (params) std::memcpy(copy.data(), params, sizeof(T) * static_cast<size_t>(parameterCount(pname)));
    return copy;
}

// Copy first, then describe, then run: neither later step touches params again. An unknown pname
// is still passed on to the setter, with zeros for its values.
void APIENTRY CombinerParameterfvNV(GLenum pname, const GLfloat* params) {
    const auto values = copyParameters(pname, params);
    // Only the first value is traced, even for a constant colour with four. The double() casts are
    // required for the integer types, since converting them inside braces is a narrowing
    // conversion that doesn't compile; a float widens without one. A double holds every 32-bit
    // integer exactly, so the trace loses nothing.
    const std::string call = errorTrace::describe(
        "glCombinerParameterfvNV", {{"pname", ENUM, double(pname)}, {"params[0]", Argument::FLOAT, values[0]}});
    // The lambda captures the whole array by value, so values.data() points into the closure's own
    // copy and not into this function's frame.
    runSetter(call, [=](ContextRecord& c) { combinerParameterfv(c, pname, values.data()); });
}

// The integers reach the setter unconverted, and it alone decides how they map to the state. Here
// values[0] does need the cast, unlike the float form above.
void APIENTRY CombinerParameterivNV(GLenum pname, const GLint* params) {
    const auto values = copyParameters(pname, params);
    const std::string call = errorTrace::describe(
        "glCombinerParameterivNV", {{"pname", ENUM, double(pname)}, {"params[0]", Argument::INT, double(values[0])}});
    runSetter(call, [=](ContextRecord& c) { combinerParameteriv(c, pname, values.data()); });
}

// A scalar needs no copying step, because the capture itself is the copy. The setter is a separate
// one from the array form, so it can tell which form was called.
void APIENTRY CombinerParameterfNV(GLenum pname, GLfloat param) {
    const std::string call = errorTrace::describe("glCombinerParameterfNV",
                                                  {{"pname", ENUM, double(pname)}, {"param", Argument::FLOAT, param}});
    runSetter(call, [=](ContextRecord& c) { combinerParameterf(c, pname, param); });
}

void APIENTRY CombinerParameteriNV(GLenum pname, GLint param) {
    const std::string call = errorTrace::describe(
        "glCombinerParameteriNV", {{"pname", ENUM, double(pname)}, {"param", Argument::INT, double(param)}});
    runSetter(call, [=](ContextRecord& c) { combinerParameteri(c, pname, param); });
}

// Nothing is checked here: all six values go on as they came, and the description is built
// beforehand so that an error raised in the setter, now or when a list executes, shows the
// arguments of this call.
void APIENTRY CombinerInputNV(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                              GLenum componentUsage) {
    const std::string call =
        errorTrace::describe("glCombinerInputNV", {{"stage", ENUM, double(stage)},
                                                   {"portion", ENUM, double(portion)},
                                                   {"variable", ENUM, double(variable)},
                                                   {"input", ENUM, double(input)},
                                                   {"mapping", ENUM, double(mapping)},
                                                   {"componentUsage", ENUM, double(componentUsage)}});
    runSetter(call,
              [=](ContextRecord& c) { combinerInput(c, stage, portion, variable, input, mapping, componentUsage); });
}

// The argument order has to agree in three places: this signature, the trace and the setter's
// call. Seven neighbouring parameters are GLenum and three are GLboolean, so the compiler won't
// notice two of them swapped.
void APIENTRY CombinerOutputNV(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput, GLenum sumOutput,
                               GLenum scale, GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct,
                               GLboolean muxSum) {
    const std::string call =
        errorTrace::describe("glCombinerOutputNV", {{"stage", ENUM, double(stage)},
                                                    {"portion", ENUM, double(portion)},
                                                    {"abOutput", ENUM, double(abOutput)},
                                                    {"cdOutput", ENUM, double(cdOutput)},
                                                    {"sumOutput", ENUM, double(sumOutput)},
                                                    {"scale", ENUM, double(scale)},
                                                    {"bias", ENUM, double(bias)},
                                                    {"abDotProduct", Argument::BOOLEAN, double(abDotProduct)},
                                                    {"cdDotProduct", Argument::BOOLEAN, double(cdDotProduct)},
                                                    {"muxSum", Argument::BOOLEAN, double(muxSum)}});
    runSetter(call, [=](ContextRecord& c) {
        combinerOutput(c, stage, portion, abOutput, cdOutput, sumOutput, scale, bias, abDotProduct, cdDotProduct,
                       muxSum);
    });
}

// Takes no stage or portion, so an error's trace line shows just these four arguments.
void APIENTRY FinalCombinerInputNV(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage) {
    const std::string call =
        errorTrace::describe("glFinalCombinerInputNV", {{"variable", ENUM, double(variable)},
                                                        {"input", ENUM, double(input)},
                                                        {"mapping", ENUM, double(mapping)},
                                                        {"componentUsage", ENUM, double(componentUsage)}});
    runSetter(call, [=](ContextRecord& c) { finalCombinerInput(c, variable, input, mapping, componentUsage); });
}

// The getters raise their errors at once, never compiled into a list.
template <typename Getter>
void runGetter(const std::string& call, Getter getter) {
    // Opened before the context is looked up, because callableContext may itself raise
    // GL_INVALID_OPERATION, which should carry the getter's name.
    errorTrace::CallScope scope(call);
    // The getter runs before this returns, so its lambda may hold the caller's raw pointer where a
    // setter needs a copy. With no callable context the caller's array is left untouched.
    if (ContextRecord* context = callableContext()) getter(*context);
}

// Shared by the float and integer forms, which differ only in the name passed as call. The output
// pointer is left out of the trace.
std::string describeInputQuery(const char* call, GLenum stage, GLenum portion, GLenum variable, GLenum pname) {
    return errorTrace::describe(call, {{"stage", ENUM, double(stage)},
                                       {"portion", ENUM, double(portion)},
                                       {"variable", ENUM, double(variable)},
                                       {"pname", ENUM, double(pname)}});
}

std::string describeOutputQuery(const char* call, GLenum stage, GLenum portion, GLenum pname) {
    return errorTrace::describe(
        call, {{"stage", ENUM, double(stage)}, {"portion", ENUM, double(portion)}, {"pname", ENUM, double(pname)}});
}

std::string describeFinalQuery(const char* call, GLenum variable, GLenum pname) {
    return errorTrace::describe(call, {{"variable", ENUM, double(variable)}, {"pname", ENUM, double(pname)}});
}

// A setter, although it stands among the getters, so it can be compiled into a list. It doesn't
// use copyParameters, whose count also admits NUM_GENERAL_COMBINERS and COLOR_SUM_CLAMP; here only
// the two constant colours let the pointer be read, four floats or 16 bytes each time. Any other
// pname reaches the setter with zeros.
void APIENTRY CombinerStageParameterfvNV(GLenum stage, GLenum pname, const GLfloat* params) {
    std::array<GLfloat, 4> values{};
    if (params && (pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1))
        std::memcpy(values.data(), params, sizeof values);
    const std::string call = errorTrace::describe("glCombinerStageParameterfvNV",
                                                  {{"stage", ENUM, double(stage)}, {"pname", ENUM, double(pname)}});
    runSetter(call, [=](ContextRecord& c) { combinerStageParameterfv(c, stage, pname, values.data()); });
}

void APIENTRY GetCombinerInputParameterfvNV(GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                            GLfloat* params) {
    runGetter(describeInputQuery("glGetCombinerInputParameterfvNV", stage, portion, variable, pname),
              [=](ContextRecord& c) { getCombinerInputParameterfv(c, stage, portion, variable, pname, params); });
}

void APIENTRY GetCombinerInputParameterivNV(GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                            GLint* params) {
    runGetter(describeInputQuery("glGetCombinerInputParameterivNV", stage, portion, variable, pname),
              [=](ContextRecord& c) { getCombinerInputParameteriv(c, stage, portion, variable, pname, params); });
}

void APIENTRY GetCombinerOutputParameterfvNV(GLenum stage, GLenum portion, GLenum pname, GLfloat* params) {
    runGetter(describeOutputQuery("glGetCombinerOutputParameterfvNV", stage, portion, pname),
              [=](ContextRecord& c) { getCombinerOutputParameterfv(c, stage, portion, pname, params); });
}

void APIENTRY GetCombinerOutputParameterivNV(GLenum stage, GLenum portion, GLenum pname, GLint* params) {
    runGetter(describeOutputQuery("glGetCombinerOutputParameterivNV", stage, portion, pname),
              [=](ContextRecord& c) { getCombinerOutputParameteriv(c, stage, portion, pname, params); });
}

void APIENTRY GetFinalCombinerInputParameterfvNV(GLenum variable, GLenum pname, GLfloat* params) {
    runGetter(describeFinalQuery("glGetFinalCombinerInputParameterfvNV", variable, pname),
              [=](ContextRecord& c) { getFinalCombinerInputParameterfv(c, variable, pname, params); });
}

void APIENTRY GetFinalCombinerInputParameterivNV(GLenum variable, GLenum pname, GLint* params) {
    runGetter(describeFinalQuery("glGetFinalCombinerInputParameterivNV", variable, pname),
              [=](ContextRecord& c) { getFinalCombinerInputParameteriv(c, variable, pname, params); });
}

void APIENTRY GetCombinerStageParameterfvNV(GLenum stage, GLenum pname, GLfloat* params) {
    runGetter(errorTrace::describe("glGetCombinerStageParameterfvNV",
                                   {{"stage", ENUM, double(stage)}, {"pname", ENUM, double(pname)}}),
              [=](ContextRecord& c) { getCombinerStageParameterfv(c, stage, pname, params); });
}

}  // namespace

// Looks only at the name; whether the current context should be given these functions is decided
// by the caller, procAddress.
PROC entryPoint(const char* name) {
    // Built on the first call and kept for the life of the process. As a PROC an entry loses its
    // type, so nothing checks that a function's parameters and calling convention match what the
    // program will call it with. A new entry point can't be found until it has a row here.
    static const NamedFunction table[] = {
        {"glCombinerParameterfvNV", asProc(&CombinerParameterfvNV)},
        {"glCombinerParameterivNV", asProc(&CombinerParameterivNV)},
        {"glCombinerParameterfNV", asProc(&CombinerParameterfNV)},
        {"glCombinerParameteriNV", asProc(&CombinerParameteriNV)},
        {"glCombinerInputNV", asProc(&CombinerInputNV)},
        {"glCombinerOutputNV", asProc(&CombinerOutputNV)},
        {"glFinalCombinerInputNV", asProc(&FinalCombinerInputNV)},
        {"glGetCombinerInputParameterfvNV", asProc(&GetCombinerInputParameterfvNV)},
        {"glGetCombinerInputParameterivNV", asProc(&GetCombinerInputParameterivNV)},
        {"glGetCombinerOutputParameterfvNV", asProc(&GetCombinerOutputParameterfvNV)},
        {"glGetCombinerOutputParameterivNV", asProc(&GetCombinerOutputParameterivNV)},
        {"glGetFinalCombinerInputParameterfvNV", asProc(&GetFinalCombinerInputParameterfvNV)},
        {"glGetFinalCombinerInputParameterivNV", asProc(&GetFinalCombinerInputParameterivNV)},
        {"glCombinerStageParameterfvNV", asProc(&CombinerStageParameterfvNV)},
        {"glGetCombinerStageParameterfvNV", asProc(&GetCombinerStageParameterfvNV)},
    };
    return findNamed(table, name);
}

}  // namespace emulation
