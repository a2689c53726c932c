// The extension's setters on one context's state: each checks its
// arguments as the extension prescribes and either changes the state or
// raises the error and changes nothing.
#pragma once

#include "emulation/context_record.h"

namespace emulation {

void combinerParameterfv(ContextRecord& context, GLenum pname, const GLfloat* params);
void combinerParameteriv(ContextRecord& context, GLenum pname, const GLint* params);
void combinerParameterf(ContextRecord& context, GLenum pname, GLfloat param);
void combinerParameteri(ContextRecord& context, GLenum pname, GLint param);
void combinerInput(ContextRecord& context, GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                   GLenum componentUsage);
void combinerOutput(ContextRecord& context, GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput,
                    GLenum sumOutput, GLenum scale, GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct,
                    GLboolean muxSum);
void finalCombinerInput(ContextRecord& context, GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage);
// NV_register_combiners2
void combinerStageParameterfv(ContextRecord& context, GLenum stage, GLenum pname, const GLfloat* params);

// Shared with the getters: the stage index of COMBINER<i>_NV or -1, the portion of GL_RGB/GL_ALPHA or null.
int stageIndex(GLenum stage);
PortionState* portionOf(ContextRecord& context, int stage, GLenum portion);
int generalVariableIndex(GLenum variable);
int finalVariableIndex(GLenum variable);
// The per-stage constant colour of COMBINER<i>_NV and CONSTANT_COLOR<c>_NV, or null.
GLfloat* stageConstant(ContextRecord& context, GLenum stage, GLenum pname);

}  // namespace emulation
