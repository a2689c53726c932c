/*
 * Validates the arguments of the combiner setters and stores them in the context's state. A setter
 * first turns its enums into an index or a pointer into the state, with -1 or null meaning an
 * unknown name, then checks combinations, and writes only once all checks have passed. Unknown
 * enums are reported before forbidden combinations, so a call wrong in both ways raises
 * GL_INVALID_ENUM. Changes to anything but constant colours end in stateChanged().
 */
#include "emulation/setters.h"

#include "emulation/registers.h"

#include <cmath>

namespace emulation {

namespace {

// Relies on the general mappings having consecutive token values, with these two at the ends.
bool isGeneralMapping(GLenum mapping) { return mapping >= UNSIGNED_IDENTITY && mapping <= SIGNED_NEGATE; }

bool isFinalMapping(GLenum mapping) { return mapping == UNSIGNED_IDENTITY || mapping == UNSIGNED_INVERT; }

bool isComponentUsage(GLenum usage) { return usage == GL_RGB || usage == GL_ALPHA || usage == GL_BLUE; }

bool isScale(GLenum scale) {
    return scale == GL_NONE || scale == SCALE_BY_TWO || scale == SCALE_BY_FOUR || scale == SCALE_BY_ONE_HALF;
}

bool isBias(GLenum bias) { return bias == GL_NONE || bias == BIAS_BY_NEGATIVE_ONE_HALF; }

// DISCARD is no register, so writableRegister() would refuse it.
bool isOutput(GLenum output, int textureUnits) { return output == DISCARD || writableRegister(output, textureUnits); }

// Several outputs may be discarded at once, but no two may write the same register.
bool clash(GLenum first, GLenum second) { return first != DISCARD && first == second; }

// Table 2.6 of OpenGL 1.2 for signed integers, then clamped like every combiner colour.
GLfloat colourFromInteger(GLint value) {
    // Computed in double, so that doubling cannot overflow: 2147483647 gives exactly 1, 0 gives
    // about 2.3e-10, and negative values end at 0.
    const double converted = (2.0 * value + 1.0) / 4294967295.0;
    return static_cast<GLfloat>(converted < 0.0 ? 0.0 : (converted > 1.0 ? 1.0 : converted));
}

GLfloat clampedColour(GLfloat value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// Takes a long so that an out-of-range request is refused before it is narrowed to int.
void setCombinerCount(ContextRecord& context, long count) {
    if (count < 1 || count > MAX_STAGES) {
        context.errors.raise(GL_INVALID_VALUE);
        return;
    }
    context.state.generalCombiners = static_cast<int>(count);
    context.stateChanged();
}

void setColourSumClamp(ContextRecord& context, bool clamp) {
    context.state.colorSumClamp = clamp;
    context.stateChanged();
}

bool isScalarParameter(GLenum pname) { return pname == NUM_GENERAL_COMBINERS || pname == COLOR_SUM_CLAMP; }

// Callers check isScalarParameter() first; any other name would end up setting the clamp. Double
// holds each GLint exactly, so the integer and float setters can share this path.
void setScalar(ContextRecord& context, GLenum pname, double value) {
    if (pname == NUM_GENERAL_COMBINERS) {
        // Rounds to nearest, halves away from zero: 2.5 asks for 3 combiners.
        setCombinerCount(context, std::lround(value));
    } else {
        setColourSumClamp(context, value != 0.0);
    }
}

}  // namespace

int stageIndex(GLenum stage) {
    return stage >= COMBINER0 && stage < COMBINER0 + MAX_STAGES ? static_cast<int>(stage - COMBINER0) : -1;
}

// Accepts the -1 of stageIndex() and passes the failure on as null, so callers need a single test.
// The upper bound is not checked here; the index has to come from stageIndex(). The result points
// into the context's state, so writing through it changes the state.
PortionState* portionOf(ContextRecord& context, int stage, GLenum portion) {
    if (stage < 0) return nullptr;
    if (portion == GL_RGB) return &context.state.stages[stage].rgb;
    if (portion == GL_ALPHA) return &context.state.stages[stage].alpha;
    return nullptr;
}

GLfloat* stageConstant(ContextRecord& context, GLenum stage, GLenum pname) {
    const int index = stageIndex(stage);
    if (index < 0 || (pname != CONSTANT_COLOR0 && pname != CONSTANT_COLOR1)) return nullptr;
    // The two colour names are consecutive, so their difference, 0 or 1, picks the colour.
    return context.state.stageConstantColor[index][pname - CONSTANT_COLOR0];
}

// General stages have only A to D; E, F and G exist in the final combiner alone and give -1 here.
int generalVariableIndex(GLenum variable) {
    return variable >= VARIABLE_A && variable <= VARIABLE_D ? static_cast<int>(variable - VARIABLE_A) : -1;
}

int finalVariableIndex(GLenum variable) {
    return variable >= VARIABLE_A && variable <= VARIABLE_G ? static_cast<int>(variable - VARIABLE_A) : -1;
}

void combinerParameterfv(ContextRecord& context, GLenum pname, const GLfloat* params) {
    if (pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1) {
        GLfloat* colour = context.state.constantColor[pname - CONSTANT_COLOR0];
        // Reads four values here, whereas a scalar parameter reads only params[0].
        for (int i = 0; i < 4; ++i) colour[i] = clampedColour(params[i]);
    } else if (isScalarParameter(pname)) {
        setScalar(context, pname, params[0]);
    } else {
        context.errors.raise(GL_INVALID_ENUM);
    }
}

void combinerParameteriv(ContextRecord& context, GLenum pname, const GLint* params) {
    if (pname == CONSTANT_COLOR0 || pname == CONSTANT_COLOR1) {
        GLfloat* colour = context.state.constantColor[pname - CONSTANT_COLOR0];
        for (int i = 0; i < 4; ++i) colour[i] = colourFromInteger(params[i]);
    } else if (isScalarParameter(pname)) {
        setScalar(context, pname, params[0]);
    } else {
        context.errors.raise(GL_INVALID_ENUM);
    }
}

// The single-value forms refuse the constant colours, which need four components.
void combinerParameterf(ContextRecord& context, GLenum pname, GLfloat param) {
    if (!isScalarParameter(pname)) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    setScalar(context, pname, param);
}

void combinerParameteri(ContextRecord& context, GLenum pname, GLint param) {
    if (!isScalarParameter(pname)) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    setScalar(context, pname, param);
}

void combinerInput(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                   GLenum componentUsage) {
    PortionState* target = portionOf(context, stageIndex(stage), portion);
    const int index = generalVariableIndex(variable);
    if (!target || index < 0 || registerSlot(input, context.textureUnits) < 0 || !isGeneralMapping(mapping) ||
        !isComponentUsage(componentUsage)) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    // The alpha portion takes alpha or blue, the RGB portion RGB or alpha. Fog's alpha, the fog
    // factor, is refused in general stages, though finalCombinerInput() accepts it.
    if ((portion == GL_ALPHA && componentUsage == GL_RGB) || (portion == GL_RGB && componentUsage == GL_BLUE) ||
        (componentUsage == GL_ALPHA && input == GL_FOG)) {
        context.errors.raise(GL_INVALID_OPERATION);
        return;
    }
    target->variables[index] = {input, mapping, componentUsage};
    context.stateChanged();
}

void combinerOutput(ContextRecord& context, GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput,
                    GLenum sumOutput, GLenum scale, GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct,
                    GLboolean muxSum) {
    PortionState* target = portionOf(context, stageIndex(stage), portion);
    const int units = context.textureUnits;
    if (!target || !isOutput(abOutput, units) || !isOutput(cdOutput, units) || !isOutput(sumOutput, units) ||
        !isScale(scale) || !isBias(bias)) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    // A dot product yields one value from three components, so it has no meaning in the alpha
    // portion.
    if (portion == GL_ALPHA && (abDotProduct || cdDotProduct)) {
        context.errors.raise(GL_INVALID_VALUE);
        return;
    }
    // The negative bias goes only with no scale or a scale by two.
    if (((scale == SCALE_BY_ONE_HALF || scale == SCALE_BY_FOUR) && bias == BIAS_BY_NEGATIVE_ONE_HALF) ||
        clash(abOutput, cdOutput) || clash(abOutput, sumOutput) || clash(cdOutput, sumOutput)) {
        context.errors.raise(GL_INVALID_OPERATION);
        return;
    }
    target->abOutput = abOutput;
    target->cdOutput = cdOutput;
    target->sumOutput = sumOutput;
    target->scale = scale;
    target->bias = bias;
    target->abDotProduct = abDotProduct != GL_FALSE;
    target->cdDotProduct = cdDotProduct != GL_FALSE;
    target->muxSum = muxSum != GL_FALSE;
    context.stateChanged();
}

// A constant colour is a uniform of the program: setting one builds nothing.
void combinerStageParameterfv(ContextRecord& context, GLenum stage, GLenum pname, const GLfloat* params) {
    GLfloat* colour = stageConstant(context, stage, pname);
    if (!colour) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    for (int i = 0; i < 4; ++i) colour[i] = clampedColour(params[i]);
}

void finalCombinerInput(ContextRecord& context, GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage) {
    const int index = finalVariableIndex(variable);
    // These two inputs are values computed for the final combiner rather than registers, so
    // registerSlot() does not know them and they are admitted separately.
    const bool pseudo = input == E_TIMES_F || input == SPARE0_PLUS_SECONDARY_COLOR;
    if (index < 0 || (!pseudo && registerSlot(input, context.textureUnits) < 0) || !isFinalMapping(mapping) ||
        !isComponentUsage(componentUsage)) {
        context.errors.raise(GL_INVALID_ENUM);
        return;
    }
    // E, F and G follow D in the enum, so one comparison covers all three.
    const bool productVariable = index >= FINAL_E;
    // E, F and G cannot read the computed inputs, and A can read the E times F product but not the
    // sum. G is a single value and takes alpha or blue, while the others take RGB or alpha. The
    // computed inputs can only be read as RGB: B may take E_TIMES_F with GL_RGB, but with GL_ALPHA
    // the call is refused.
    if ((productVariable && pseudo) || (index == FINAL_A && input == SPARE0_PLUS_SECONDARY_COLOR) ||
        (index == FINAL_G && componentUsage == GL_RGB) || (index != FINAL_G && componentUsage == GL_BLUE) ||
        (pseudo && componentUsage != GL_RGB)) {
        context.errors.raise(GL_INVALID_OPERATION);
        return;
    }
    context.state.finalInputs[index] = {input, mapping, componentUsage};
    context.stateChanged();
}

}  // namespace emulation
