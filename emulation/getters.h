// The extension's parameterised getters, and its values in glGet*.
#pragma once

#include "emulation/context_record.h"

namespace emulation {

// An unknown stage, portion, variable or pname raises GL_INVALID_ENUM in the record and leaves
// params unwritten. Otherwise exactly one value is written.
void getCombinerInputParameteriv(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                 GLint* params);
void getCombinerInputParameterfv(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                 GLfloat* params);
void getCombinerOutputParameteriv(ContextRecord& context, GLenum stage, GLenum portion, GLenum pname, GLint* params);
void getCombinerOutputParameterfv(ContextRecord& context, GLenum stage, GLenum portion, GLenum pname, GLfloat* params);
// Takes no stage or portion, as there is a single final combiner; errors behave as for the general
// inputs.
void getFinalCombinerInputParameteriv(ContextRecord& context, GLenum variable, GLenum pname, GLint* params);
void getFinalCombinerInputParameterfv(ContextRecord& context, GLenum variable, GLenum pname, GLfloat* params);
// NV_register_combiners2
void getCombinerStageParameterfv(ContextRecord& context, GLenum stage, GLenum pname, GLfloat* params);

// The values glGet* answers for the extension's names; false for any other name.
bool getState(const ContextRecord& context, GLenum pname, GLint* params);
// Colour components come unscaled here. A constant colour fills four elements, the other names
// one, so params needs room accordingly.
bool getState(const ContextRecord& context, GLenum pname, GLfloat* params);
bool getState(const ContextRecord& context, GLenum pname, GLdouble* params);
// GL_FALSE for zero and GL_TRUE for anything else, element by element.
bool getState(const ContextRecord& context, GLenum pname, GLboolean* params);

}  // namespace emulation
