// Everything the emulation keeps for one rendering context.
#pragma once

#include "emulation/attribute_stack.h"
#include "emulation/display_lists.h"
#include "emulation/error_queue.h"
#include "emulation/generator.h"
#include "emulation/liveness.h"
#include "emulation/program_cache.h"
#include "emulation/state.h"

#include <memory>
#include <string>

namespace emulation {

// The program of the latest draw, kept so that a draw in an unchanged state
// finds it without building a key.
struct DrawCache {
    unsigned version = 0;  // programVersion that liveness and stateKey belong to
    Liveness liveness;
    std::string stateKey;
    std::string key;
    DrawConditions conditions;
    CombinerProgram* program = nullptr;
    bool insideBegin = false;
    bool bound = false;
    bool wholeDraw = false;  // between drawBegin and drawEnd of an array draw or a rectangle
    GLint previousProgram = 0;
};

struct ContextRecord {
    bool probed = false;          // the fields below have been asked of the driver
    bool native = false;          // the driver has the extension: calls pass through
    bool buildsPrograms = false;  // the driver builds the emulation's programs (else no emulation here)
    int version = 0;              // the driver's OpenGL version, major * 10 + minor
    bool comparesDepth = false;   // the driver has texture compare modes (ARB_shadow, OpenGL 1.4)
    int textureUnits = 0;
    unsigned textureTargets = 0;  // targetBit of each texture target the driver has
    int maxAttributeDepth = 16;

    CombinerState state = CombinerState::initial();
    bool enabled = false;
    unsigned programVersion = 1;  // changes with every change of state that changes the program

    ErrorQueue errors;
    AttributeStack attributes;
    ProgramCache programs;
    std::shared_ptr<ListLibrary> lists = std::make_shared<ListLibrary>();
    ListCompilation compiling;
    DrawCache draw;

    void stateChanged() { ++programVersion; }
};

}  // namespace emulation
