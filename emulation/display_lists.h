// What display lists hold of the emulation. The driver compiles and replays
// its own commands; beside each list the emulation keeps, in order, the
// emulated commands compiled into it (attribute pushes and pops, the
// combiner enable, the combiner setters, calls of other lists), and replays
// them whenever the list is executed.
#pragma once

#include "emulation/gl_names.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace emulation {

struct ContextRecord;

struct ListOp {
    enum Kind { PUSH_ATTRIB, POP_ATTRIB, ENABLE, DISABLE, COMMAND, CALL_LISTS };
    Kind kind = COMMAND;
    GLbitfield mask = 0;                         // PUSH_ATTRIB
    std::function<void(ContextRecord&)> command; // COMMAND
    std::vector<GLuint> lists;                   // CALL_LISTS
    bool relative = false;                       // CALL_LISTS from glCallLists: names offset by the list base
};

struct ListRecord {
    std::vector<ListOp> ops;
    bool draws = false;  // holds a glBegin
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
    bool active() const { return list != 0; }
};

void beginList(ContextRecord& context, GLuint list, GLenum mode);
void endList(ContextRecord& context);
void deleteLists(ContextRecord& context, GLuint first, GLsizei range);

// While a list is being compiled, adds the op to it. Returns true when the
// command is only compiled (GL_COMPILE), so the caller must not execute it.
bool compileOnly(ContextRecord& context, ListOp op);
// Notes that the list being compiled draws.
void noteDrawing(ContextRecord& context);

// The names a glCallList or glCallLists call refers to, read from the
// caller's array as they are needed (so that calling lists every frame
// copies nothing), each with the base added.
class ListNames {
public:
    ListNames(GLsizei count, GLenum type, const GLvoid* lists, GLuint base = 0);
    explicit ListNames(const std::vector<GLuint>& names, GLuint base = 0);

    GLsizei size() const { return count; }
    GLuint operator[](GLsizei i) const;
    ListNames withBase(GLuint newBase) const;
    // The names without the base, to keep in a compiled list.
    std::vector<GLuint> stored() const;

private:
    GLsizei count;
    GLenum type;
    const GLvoid* lists;
    GLuint base;
};

// Replays the emulated ops of the lists after the driver has executed them.
void executeLists(ContextRecord& context, const ListNames& names);
// True when any of the lists (or a list they call) holds a glBegin.
bool listsDraw(ContextRecord& context, const ListNames& names);
// True when no list of the context's share group holds anything emulated.
bool libraryEmpty(const ContextRecord& context);

}  // namespace emulation
