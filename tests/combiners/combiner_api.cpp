/*
 * Resolves the commands the combiner tests call by name and stores them in a table of typed
 * pointers. The extension's commands come from the emulation's lookup, the later OpenGL ones from
 * the driver's, so a test reaches the emulated combiners and the real context side by side. The
 * fixture loads the table once its context is current and asks complete() before it calls through
 * it.
 */
#include "tests/combiners/combiner_api.h"

#include "emulation/emulation.h"
#include "platform/linux/libgl/realgl.h"

namespace {

// The target's type is deduced from the member, so nothing checks that the name looked up fits the
// member's signature; the two must be paired by hand. The step through void (*)() keeps compilers
// from warning about a cast between unlike function types.
template <typename Function>
void find(Function& function, PROC proc) {
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

PROC combinerProcAddress(const char* name) { return emulation::procAddress(name); }

CombinerApi loadCombinerApi() {
    CombinerApi api{};
    find(api.combinerParameterfv, emulation::procAddress("glCombinerParameterfvNV"));
    find(api.combinerParameteriv, emulation::procAddress("glCombinerParameterivNV"));
    find(api.combinerParameterf, emulation::procAddress("glCombinerParameterfNV"));
    find(api.combinerParameteri, emulation::procAddress("glCombinerParameteriNV"));
    find(api.combinerInput, emulation::procAddress("glCombinerInputNV"));
    find(api.combinerOutput, emulation::procAddress("glCombinerOutputNV"));
    find(api.finalCombinerInput, emulation::procAddress("glFinalCombinerInputNV"));
    find(api.getCombinerInputParameterfv, emulation::procAddress("glGetCombinerInputParameterfvNV"));
    find(api.getCombinerInputParameteriv, emulation::procAddress("glGetCombinerInputParameterivNV"));
    find(api.getCombinerOutputParameterfv, emulation::procAddress("glGetCombinerOutputParameterfvNV"));
    find(api.getCombinerOutputParameteriv, emulation::procAddress("glGetCombinerOutputParameterivNV"));
    find(api.getFinalCombinerInputParameterfv, emulation::procAddress("glGetFinalCombinerInputParameterfvNV"));
    find(api.getFinalCombinerInputParameteriv, emulation::procAddress("glGetFinalCombinerInputParameterivNV"));
    find(api.activeTexture, realgl::procAddress("glActiveTexture"));
    find(api.multiTexCoord2f, realgl::procAddress("glMultiTexCoord2f"));
    find(api.multiTexCoord4f, realgl::procAddress("glMultiTexCoord4f"));
    find(api.secondaryColor3ub, realgl::procAddress("glSecondaryColor3ub"));
    find(api.useProgram, realgl::procAddress("glUseProgram"));
    return api;
}

// Names all 18 pointers one by one, so a pointer added to the struct must be added here too, or a
// null one would go unnoticed until its call.
bool CombinerApi::complete() const {
    return combinerParameterfv && combinerParameteriv && combinerParameterf && combinerParameteri && combinerInput &&
           combinerOutput && finalCombinerInput && getCombinerInputParameterfv && getCombinerInputParameteriv &&
           getCombinerOutputParameterfv && getCombinerOutputParameteriv && getFinalCombinerInputParameterfv &&
           getFinalCombinerInputParameteriv && activeTexture && multiTexCoord2f && multiTexCoord4f &&
           secondaryColor3ub && useProgram;
}
