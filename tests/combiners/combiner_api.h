// The entry points the combiner tests call: the extension's 13 from the
// emulation, and the later OpenGL functions from the driver.
#pragma once

#include "gl/extension_api.h"
#include "platform/gl_platform.h"

struct CombinerApi {
    PFNGLCOMBINERPARAMETERFVNVPROC combinerParameterfv;
    PFNGLCOMBINERPARAMETERIVNVPROC combinerParameteriv;
    PFNGLCOMBINERPARAMETERFNVPROC combinerParameterf;
    PFNGLCOMBINERPARAMETERINVPROC combinerParameteri;
    PFNGLCOMBINERINPUTNVPROC combinerInput;
    PFNGLCOMBINEROUTPUTNVPROC combinerOutput;
    PFNGLFINALCOMBINERINPUTNVPROC finalCombinerInput;
    PFNGLGETCOMBINERINPUTPARAMETERFVNVPROC getCombinerInputParameterfv;
    PFNGLGETCOMBINERINPUTPARAMETERIVNVPROC getCombinerInputParameteriv;
    PFNGLGETCOMBINEROUTPUTPARAMETERFVNVPROC getCombinerOutputParameterfv;
    PFNGLGETCOMBINEROUTPUTPARAMETERIVNVPROC getCombinerOutputParameteriv;
    PFNGLGETFINALCOMBINERINPUTPARAMETERFVNVPROC getFinalCombinerInputParameterfv;
    PFNGLGETFINALCOMBINERINPUTPARAMETERIVNVPROC getFinalCombinerInputParameteriv;

    PFNGLACTIVETEXTUREARBPROC activeTexture;
    PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f;
    PFNGLMULTITEXCOORD4FARBPROC multiTexCoord4f;
    void(APIENTRY* secondaryColor3ub)(GLubyte red, GLubyte green, GLubyte blue);
    void(APIENTRY* useProgram)(GLuint program);

    bool complete() const;
};

// Looked up in the current context.
CombinerApi loadCombinerApi();

// The emulation's lookup, in the shape wglGetProcAddress has.
PROC combinerProcAddress(const char* name);
