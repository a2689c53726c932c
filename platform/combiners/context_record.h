// Everything the emulation keeps for one rendering context.
#pragma once

#include "platform/combiners/attribute_stack.h"
#include "platform/combiners/display_lists.h"
#include "platform/combiners/error_queue.h"
#include "platform/combiners/generator.h"
#include "platform/combiners/liveness.h"
#include "platform/combiners/program_cache.h"
#include "platform/combiners/state.h"

#include <memory>
#include <string>

namespace combiners {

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
    GLint previousProgram = 0;
};

struct ContextRecord {
    bool probed = false;  // the fields below have been asked of the driver
    bool native = false;  // the driver has the extension: the layer passes through
    bool buildsPrograms = false;  // without it, the driver builds the emulation's programs
    int textureUnits = 0;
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

}  // namespace combiners
