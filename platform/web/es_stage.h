// The fixed-function module's stage as the register-combiner emulation's
// shading language: GLSL ES 3.00 with the stage's declarations and names,
// and its sampling functions specialised to a texture's modes, which a
// platform turns on by saying how each unit's texture is sampled
// (language.unitSampling, fixed_function::unitSampling).
#pragma once

#include "emulation/driver.h"
#include "fixed_function/stage_interface.h"

#include <string>

namespace esStage {

inline emulation::ShadingLanguage shadingLanguage() {
    namespace stage = fixed_function::stage;
    static const std::string header = std::string(stage::VERSION_LINES) + stage::FRAGMENT_DECLARATIONS;
    emulation::ShadingLanguage language;
    language.esHeader = header.c_str();
    language.color = stage::COLOR;
    language.secondaryColor = stage::SECONDARY_COLOR;
    language.fogColor = stage::FOG_COLOR;
    language.fogDensity = stage::FOG_DENSITY;
    language.fogEnd = stage::FOG_END;
    language.fogScale = stage::FOG_SCALE;
    language.fogCoord = stage::FOG_COORD;
    language.fragColor = stage::FRAG_COLOR;
    language.texCoordPrefix = stage::TEX_COORD_PREFIX;
    language.sampleFunction = stage::SAMPLE_FUNCTION;
    language.sampleDefinition = stage::SAMPLE_DEFINITION;
    language.samplingFunctionName = stage::specialisedSampleName;
    language.samplingFunction = stage::specialisedSampleFunction;
    return language;
}

}  // namespace esStage
