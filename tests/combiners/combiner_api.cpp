#include "tests/combiners/combiner_api.h"

#include "platform/combiners/emulation.h"
#include "platform/gl_real.h"

namespace {

template <typename Function>
void find(Function& function, PROC proc) {
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

PROC combinerProcAddress(const char* name) { return combiners::procAddress(name); }

CombinerApi loadCombinerApi() {
    CombinerApi api{};
    find(api.combinerParameterfv, combiners::procAddress("glCombinerParameterfvNV"));
    find(api.combinerParameteriv, combiners::procAddress("glCombinerParameterivNV"));
    find(api.combinerParameterf, combiners::procAddress("glCombinerParameterfNV"));
    find(api.combinerParameteri, combiners::procAddress("glCombinerParameteriNV"));
    find(api.combinerInput, combiners::procAddress("glCombinerInputNV"));
    find(api.combinerOutput, combiners::procAddress("glCombinerOutputNV"));
    find(api.finalCombinerInput, combiners::procAddress("glFinalCombinerInputNV"));
    find(api.getCombinerInputParameterfv, combiners::procAddress("glGetCombinerInputParameterfvNV"));
    find(api.getCombinerInputParameteriv, combiners::procAddress("glGetCombinerInputParameterivNV"));
    find(api.getCombinerOutputParameterfv, combiners::procAddress("glGetCombinerOutputParameterfvNV"));
    find(api.getCombinerOutputParameteriv, combiners::procAddress("glGetCombinerOutputParameterivNV"));
    find(api.getFinalCombinerInputParameterfv, combiners::procAddress("glGetFinalCombinerInputParameterfvNV"));
    find(api.getFinalCombinerInputParameteriv, combiners::procAddress("glGetFinalCombinerInputParameterivNV"));
    find(api.activeTexture, realgl::procAddress("glActiveTexture"));
    find(api.multiTexCoord2f, realgl::procAddress("glMultiTexCoord2f"));
    find(api.secondaryColor3ub, realgl::procAddress("glSecondaryColor3ub"));
    find(api.useProgram, realgl::procAddress("glUseProgram"));
    return api;
}

bool CombinerApi::complete() const {
    return combinerParameterfv && combinerParameteriv && combinerParameterf && combinerParameteri &&
           combinerInput && combinerOutput && finalCombinerInput && getCombinerInputParameterfv &&
           getCombinerInputParameteriv && getCombinerOutputParameterfv && getCombinerOutputParameteriv &&
           getFinalCombinerInputParameterfv && getFinalCombinerInputParameteriv && activeTexture &&
           multiTexCoord2f && secondaryColor3ub && useProgram;
}
