// What display lists hold of the emulation. The driver compiles and replays
// its own commands, but it cannot see the emulated ones, so a list that
// holds any is kept by the emulation as a sequence: stretches of driver
// commands (each a driver list, the first one the list itself) between the
// emulated commands (attribute pushes and pops, the combiner enable, the
// combiner setters, calls of lists). Executing the list runs them in that
// order, so a draw sees the combiner state and enable the list set before it.
//
// A stretch ends only where the order matters: before a draw or a call of
// lists that follows an emulated command (or a change of what the program
// depends on: a texture unit's or fog's enable), and around the draws of
// GL_COMPILE_AND_EXECUTE while the combiners are on, whose program must be
// bound outside the list. An emulated command compiled amid a stretch runs
// after the whole stretch, which holds no draw after it.
#pragma once

#include "emulation/gl_names.h"
#include "emulation/list_names.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace emulation {

struct ContextRecord;

// A stretch of driver commands, compiled into a driver list.
struct Segment {
    GLuint list = 0;
    bool draws = false;            // holds a glBegin
    bool primitiveBefore = false;  // starts between a glBegin and a glEnd of its list
    bool primitiveAfter = false;   // ends between them
};

struct ListOp {
    enum Kind { SEGMENT, PUSH_ATTRIB, POP_ATTRIB, ENABLE, DISABLE, COMMAND, CALL_LISTS };
    Kind kind = COMMAND;
    GLbitfield mask = 0;                          // PUSH_ATTRIB
    GLenum cap = 0;                               // ENABLE, DISABLE
    std::function<void(ContextRecord&)> command;  // COMMAND
    std::vector<GLuint> lists;                    // CALL_LISTS
    bool relative = false;                        // CALL_LISTS from glCallLists: names offset by the list base
    Segment segment;                              // SEGMENT
    bool insidePrimitive = false;                 // compiled between a glBegin and a glEnd of its list
};

// Always starts with the segment of the list's own name.
struct ListRecord {
    std::vector<ListOp> ops;
};

// The lists of one share group.
struct ListLibrary {
    std::unordered_map<GLuint, ListRecord> lists;
};

// The list being compiled between glNewList and glEndList.
struct ListCompilation {
    GLuint list = 0;
    GLenum mode = 0;
    ListRecord record;
    std::size_t openSegment = 0;     // the op of the segment the driver compiles into
    GLuint nextSegment = 0;          // reserved by closeSegment for openSegment
    bool insidePrimitive = false;    // after a glBegin of the list, before its glEnd
    bool conditionsChanged = false;  // the open segment enables or disables a texture unit or fog
    bool active() const { return list != 0; }
};

void beginList(ContextRecord& context, GLuint list, GLenum mode);
void endList(ContextRecord& context);
void deleteLists(ContextRecord& context, GLuint first, GLsizei range);

// While a list is being compiled, adds the op to it. Returns true when the
// command is only compiled (GL_COMPILE), so the caller must not execute it.
bool compileOnly(ContextRecord& context, ListOp op);
// True when a draw compiled now must start a segment of its own: emulated
// ops were compiled, or the conditions changed, since the open segment began.
bool drawNeedsNewSegment(const ContextRecord& context);
// glEnable or glDisable of a texture unit or of fog, compiled into the open segment.
void noteConditionsChanged(ContextRecord& context);
// Ends the open segment in the driver; false (and nothing changes) when no
// list name is left for the next one. Until openSegment the driver
// executes commands without compiling them.
bool closeSegment(ContextRecord& context);
void openSegment(ContextRecord& context);
// Notes that the open segment draws.
void noteDrawing(ContextRecord& context);

// True when no list of the context's share group holds anything emulated.
bool libraryEmpty(const ContextRecord& context);
// The driver's list base, which relative calls add.
GLuint currentListBase();

}  // namespace emulation
