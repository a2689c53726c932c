#include "emulation/entry_points.h"

#include "emulation/context_registry.h"
#include "emulation/getters.h"
#include "emulation/named_functions.h"
#include "emulation/setters.h"

#include <array>
#include <cstring>
#include <utility>

namespace emulation {

namespace {

// The context a call applies to, or null when it is not emulated here or the
// call came between glBegin and glEnd (which raises the error).
ContextRecord* callableContext() {
    ContextRecord* context = registry::emulating();
    if (context && context->draw.insideBegin) {
        context->errors.raise(GL_INVALID_OPERATION);
        return nullptr;
    }
    return context;
}

// Setters are compiled into display lists like the driver's rendering
// commands, with their errors raised when they execute.
template <typename Command>
void runSetter(Command command) {
    ContextRecord* context = registry::emulating();
    if (!context) return;
    if (context->compiling.active()) {
        ListOp op;
        op.kind = ListOp::COMMAND;
        op.command = command;
        if (compileOnly(*context, std::move(op))) return;
    }
    if (context->draw.insideBegin) {
        context->errors.raise(GL_INVALID_OPERATION);
        return;
    }
    command(*context);
}

int parameterCount(GLenum pname) {
    if (pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1) return 4;
    if (pname == NUM_GENERAL_COMBINERS || pname == COLOR_SUM_CLAMP) return 1;
    return 0;
}

template <typename T>
std::array<T, 4> copyParameters(GLenum pname, const T* params) {
    std::array<T, 4> copy{};
    if (params) std::memcpy(copy.data(), params, sizeof(T) * static_cast<size_t>(parameterCount(pname)));
    return copy;
}

void APIENTRY CombinerParameterfvNV(GLenum pname, const GLfloat* params) {
    const auto values = copyParameters(pname, params);
    runSetter([=](ContextRecord& c) { combinerParameterfv(c, pname, values.data()); });
}

void APIENTRY CombinerParameterivNV(GLenum pname, const GLint* params) {
    const auto values = copyParameters(pname, params);
    runSetter([=](ContextRecord& c) { combinerParameteriv(c, pname, values.data()); });
}

void APIENTRY CombinerParameterfNV(GLenum pname, GLfloat param) {
    runSetter([=](ContextRecord& c) { combinerParameterf(c, pname, param); });
}

void APIENTRY CombinerParameteriNV(GLenum pname, GLint param) {
    runSetter([=](ContextRecord& c) { combinerParameteri(c, pname, param); });
}

void APIENTRY CombinerInputNV(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                              GLenum componentUsage) {
    runSetter([=](ContextRecord& c) { combinerInput(c, stage, portion, variable, input, mapping, componentUsage); });
}

void APIENTRY CombinerOutputNV(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput, GLenum sumOutput,
                               GLenum scale, GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct,
                               GLboolean muxSum) {
    runSetter([=](ContextRecord& c) {
        combinerOutput(c, stage, portion, abOutput, cdOutput, sumOutput, scale, bias, abDotProduct, cdDotProduct,
                       muxSum);
    });
}

void APIENTRY FinalCombinerInputNV(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage) {
    runSetter([=](ContextRecord& c) { finalCombinerInput(c, variable, input, mapping, componentUsage); });
}

void APIENTRY CombinerStageParameterfvNV(GLenum stage, GLenum pname, const GLfloat* params) {
    std::array<GLfloat, 4> values{};
    if (params && (pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1))
        std::memcpy(values.data(), params, sizeof values);
    runSetter([=](ContextRecord& c) { combinerStageParameterfv(c, stage, pname, values.data()); });
}

void APIENTRY GetCombinerInputParameterfvNV(GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                            GLfloat* params) {
    if (ContextRecord* context = callableContext()) {
        getCombinerInputParameterfv(*context, stage, portion, variable, pname, params);
    }
}

void APIENTRY GetCombinerInputParameterivNV(GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                            GLint* params) {
    if (ContextRecord* context = callableContext()) {
        getCombinerInputParameteriv(*context, stage, portion, variable, pname, params);
    }
}

void APIENTRY GetCombinerOutputParameterfvNV(GLenum stage, GLenum portion, GLenum pname, GLfloat* params) {
    if (ContextRecord* context = callableContext())
        getCombinerOutputParameterfv(*context, stage, portion, pname, params);
}

void APIENTRY GetCombinerOutputParameterivNV(GLenum stage, GLenum portion, GLenum pname, GLint* params) {
    if (ContextRecord* context = callableContext())
        getCombinerOutputParameteriv(*context, stage, portion, pname, params);
}

void APIENTRY GetFinalCombinerInputParameterfvNV(GLenum variable, GLenum pname, GLfloat* params) {
    if (ContextRecord* context = callableContext()) getFinalCombinerInputParameterfv(*context, variable, pname, params);
}

void APIENTRY GetFinalCombinerInputParameterivNV(GLenum variable, GLenum pname, GLint* params) {
    if (ContextRecord* context = callableContext()) getFinalCombinerInputParameteriv(*context, variable, pname, params);
}

void APIENTRY GetCombinerStageParameterfvNV(GLenum stage, GLenum pname, GLfloat* params) {
    if (ContextRecord* context = callableContext()) getCombinerStageParameterfv(*context, stage, pname, params);
}

}  // namespace

PROC entryPoint(const char* name) {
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
