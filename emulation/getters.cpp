/*
 * Answers queries about the combiner state held in a ContextRecord, by two routes. The
 * parameterised getters look up a portion, variable or stage constant; most carry the result in an
 * Answer and leave through deliver, which writes one value or raises GL_INVALID_ENUM. The getState
 * overloads share stateValues, which gathers up to four doubles, and convert these to the type
 * asked for. They raise nothing and return false for an unknown name, so that the caller can pass
 * the query on to the driver.
 */
#include "emulation/getters.h"

#include "emulation/setters.h"

#include <cmath>

namespace emulation {

namespace {

// A parameter as the integer and the floating-point getters report it.
struct Answer {
    // False by default, so a lookup that ends in return {} marks its name as unknown and deliver
    // turns that into an error.
    bool valid = false;
    GLint value = 0;
};

// Serves the general and the final combiner alike, since both keep their variables as
// VariableInput.
Answer inputAnswer(const VariableInput& variable, GLenum pname) {
    switch (pname) {
    case COMBINER_INPUT:
        return {true, static_cast<GLint>(variable.input)};
    case COMBINER_MAPPING:
        return {true, static_cast<GLint>(variable.mapping)};
    case COMBINER_COMPONENT_USAGE:
        return {true, static_cast<GLint>(variable.componentUsage)};
    default:
        return {};
    }
}

// A null portion or a negative variable index is refused before the array is read. stageIndex's
// result is not tested here, so a stage that does not exist has to come back from portionOf as
// null.
Answer generalInput(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum pname) {
    const PortionState* target = portionOf(context, stageIndex(stage), portion);
    const int index = generalVariableIndex(variable);
    if (!target || index < 0) return {};
    return inputAnswer(target->variables[index], pname);
}

Answer output(ContextRecord& context, GLenum stage, GLenum portion, GLenum pname) {
    const PortionState* target = portionOf(context, stageIndex(stage), portion);
    if (!target) return {};
    switch (pname) {
    case COMBINER_AB_DOT_PRODUCT:
        return {true, target->abDotProduct ? GL_TRUE : GL_FALSE};
    case COMBINER_CD_DOT_PRODUCT:
        return {true, target->cdDotProduct ? GL_TRUE : GL_FALSE};
    case COMBINER_MUX_SUM:
        return {true, target->muxSum ? GL_TRUE : GL_FALSE};
    case COMBINER_SCALE:
        return {true, static_cast<GLint>(target->scale)};
    case COMBINER_BIAS:
        return {true, static_cast<GLint>(target->bias)};
    case COMBINER_AB_OUTPUT:
        return {true, static_cast<GLint>(target->abOutput)};
    case COMBINER_CD_OUTPUT:
        return {true, static_cast<GLint>(target->cdOutput)};
    case COMBINER_SUM_OUTPUT:
        return {true, static_cast<GLint>(target->sumOutput)};
    default:
        return {};
    }
}

// The final combiner has neither stages nor portions, so only the variable and then the pname can
// be refused.
Answer finalInput(ContextRecord& context, GLenum variable, GLenum pname) {
    const int index = finalVariableIndex(variable);
    if (index < 0) return {};
    return inputAnswer(context.state.finalInputs[index], pname);
}

// T is deduced from params, which is all that separates the iv getters from the fv ones: GL_TRUE
// arrives as 1 or as 1.0. An invalid answer leaves params as it was.
template <typename T>
void deliver(ContextRecord& context, const Answer& answer, T* params) {
    if (!answer.valid) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    *params = static_cast<T>(answer.value);
}

// Every value of the extension's glGet* names, as floats.
int stateValues(const ContextRecord& context, GLenum pname, double values[4]) {
    // The result is the number of elements filled, and 0 means the name is not the extension's.
    // Elements past that number stay uninitialised, so callers must loop only up to it. A double
    // holds each GLint and GLfloat exactly, which lets one table serve the four types.
    switch (pname) {
    case REGISTER_COMBINERS:
        values[0] = context.enabled ? 1.0 : 0.0;
        return 1;
    case PER_STAGE_CONSTANTS:
        values[0] = context.state.perStageConstants ? 1.0 : 0.0;
        return 1;
    case MAX_GENERAL_COMBINERS:
        values[0] = MAX_STAGES;
        return 1;
    case NUM_GENERAL_COMBINERS:
        values[0] = context.state.generalCombiners;
        return 1;
    case COLOR_SUM_CLAMP:
        values[0] = context.state.colorSumClamp ? 1.0 : 0.0;
        return 1;
    case CONSTANT_COLOR0:
    case CONSTANT_COLOR1:
        // Needs the two enumerants to be consecutive: the difference is then 0 or 1, the index of
        // the colour.
        for (int i = 0; i < 4; ++i) values[i] = context.state.constantColor[pname - CONSTANT_COLOR0][i];
        return 4;
    default:
        return 0;
    }
}

// Tells the integer getter what to scale: a colour component of 1.0 becomes the largest integer,
// while a count of 2 has to stay 2.
bool isColour(GLenum pname) { return pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1; }

}  // namespace

void getCombinerInputParameteriv(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                 GLint* params) {
    deliver(context, generalInput(context, stage, portion, variable, pname), params);
}

void getCombinerInputParameterfv(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                 GLfloat* params) {
    deliver(context, generalInput(context, stage, portion, variable, pname), params);
}

void getCombinerOutputParameteriv(ContextRecord& context, GLenum stage, GLenum portion, GLenum pname, GLint* params) {
    deliver(context, output(context, stage, portion, pname), params);
}

void getCombinerOutputParameterfv(ContextRecord& context, GLenum stage, GLenum portion, GLenum pname, GLfloat* params) {
    deliver(context, output(context, stage, portion, pname), params);
}

void getFinalCombinerInputParameteriv(ContextRecord& context, GLenum variable, GLenum pname, GLint* params) {
    deliver(context, finalInput(context, variable, pname), params);
}

void getFinalCombinerInputParameterfv(ContextRecord& context, GLenum variable, GLenum pname, GLfloat* params) {
    deliver(context, finalInput(context, variable, pname), params);
}

void getCombinerStageParameterfv(ContextRecord& context, GLenum stage, GLenum pname, GLfloat* params) {
    // Null stands for an unusable stage or pname, and is tested before params is touched.
    const GLfloat* colour = stageConstant(context, stage, pname);
    if (!colour) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    for (int i = 0; i < 4; ++i) params[i] = colour[i];
}

// With the scaling below, 1.0 gives 2147483647, 0.5 gives 1073741823.5, rounded to 1073741824, and
// 0.0 gives 0. The product must be taken in double, because a float cannot hold 2147483647.
bool getState(const ContextRecord& context, GLenum pname, GLint* params) {
    double values[4];
    const int count = stateValues(context, pname, values);
    for (int i = 0; i < count; ++i) {
        // Colours map [0, 1] linearly onto the whole positive integer range.
        params[i] =
            isColour(pname) ? static_cast<GLint>(std::lround(values[i] * 2147483647.0)) : static_cast<GLint>(values[i]);
    }
    return count > 0;
}

bool getState(const ContextRecord& context, GLenum pname, GLfloat* params) {
    double values[4];
    const int count = stateValues(context, pname, values);
    for (int i = 0; i < count; ++i) params[i] = static_cast<GLfloat>(values[i]);
    return count > 0;
}

bool getState(const ContextRecord& context, GLenum pname, GLdouble* params) {
    double values[4];
    const int count = stateValues(context, pname, values);
    for (int i = 0; i < count; ++i) params[i] = values[i];
    return count > 0;
}

// Whatever is not zero counts as true, so a colour component of 0.25 reads as GL_TRUE.
bool getState(const ContextRecord& context, GLenum pname, GLboolean* params) {
    double values[4];
    const int count = stateValues(context, pname, values);
    for (int i = 0; i < count; ++i) params[i] = values[i] != 0.0 ? GL_TRUE : GL_FALSE;
    return count > 0;
}

}  // namespace emulation
