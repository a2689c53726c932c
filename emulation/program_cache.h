// The combiner programs one context has built, by the key of the state they
// compute: each distinct state is compiled once, together with its variant
// for the constant colours of its first draw (see constant_folding.h).
#pragma once

#include "emulation/constant_folding.h"
#include "emulation/gl_names.h"
#include "emulation/tokens.h"

#include <string>
#include <unordered_map>

namespace emulation {

struct LinkedProgram {
    GLuint id = 0;  // 0: the driver could not build it
    GLint constantLocation[2] = {-1, -1};
    int uploadedLevels[2][4] = {};
    GLint stageConstantsLocation = -1;  // with per-stage constants enabled
    int uploadedStageLevels[MAX_STAGES][2][4] = {};
    bool uploaded = false;
};

struct CombinerProgram {
    LinkedProgram general;  // the constant colours as uniforms; id 0: draws stay fixed-function
    LinkedProgram folded;   // with `folding`'s parts written in; id 0 when nothing folds
    ConstantFolding folding;

    // The program for a draw in this state.
    LinkedProgram& forConstants(const CombinerState& state);
};

struct ProgramSources {
    std::string general;
    std::string folded;  // empty when nothing folds
    ConstantFolding folding;
    unsigned sampledUnits = 0;
};

class ProgramCache {
public:
    // The program built for this key, or null when there is none yet.
    CombinerProgram* find(const std::string& key);
    // Compiles and links the fragment programs for the key; either may be left current.
    CombinerProgram& build(const std::string& key, const ProgramSources& sources);

private:
    std::unordered_map<std::string, CombinerProgram> programs;
};

// How many combiner programs (cache entries) the process has built so far.
unsigned programsBuilt();

// Whether the current context's driver compiles and links the programs the
// emulation generates (a GLSL too old for them does not); the emulation
// offers the extension only where it does.
bool driverBuildsPrograms(int textureUnits);

}  // namespace emulation
