// The combiner programs one context has built, by the key of the state they
// compute: each distinct state is compiled once.
#pragma once

#include "emulation/gl_names.h"

#include <string>
#include <unordered_map>

namespace emulation {

struct CombinerProgram {
    GLuint id = 0;  // 0: the driver could not build it; draws stay fixed-function
    GLint constantLocation[2] = {-1, -1};
    int uploadedLevels[2][4] = {};
    bool uploaded = false;
};

class ProgramCache {
public:
    // The program built for this key, or null when there is none yet.
    CombinerProgram* find(const std::string& key);
    // Compiles and links the fragment program for the key, leaving it current.
    CombinerProgram& build(const std::string& key, const std::string& source, unsigned sampledUnits);

private:
    std::unordered_map<std::string, CombinerProgram> programs;
};

// How many combiner programs the process has built so far.
unsigned programsBuilt();

// Whether the current context's driver compiles and links the programs the
// emulation generates (a GLSL too old for them does not); the emulation
// offers the extension only where it does.
bool driverBuildsPrograms(int textureUnits);

}  // namespace emulation
