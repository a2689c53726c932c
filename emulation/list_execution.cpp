#include "emulation/list_execution.h"

#include "emulation/actions.h"
#include "emulation/context_record.h"
#include "emulation/draw.h"
#include "emulation/driver.h"

namespace emulation {

namespace {

// As deep as GL lets lists call lists.
constexpr int MAX_NESTING = 64;

const ListRecord* findList(const ContextRecord& context, GLuint name) {
    const auto found = context.lists->lists.find(name);
    return found == context.lists->lists.end() ? nullptr : &found->second;
}

void executeOne(ContextRecord& context, GLuint name, int depth);

// Between a glBegin and a glEnd the emulated commands change nothing; the
// ones that are errors there raise it now, as the list runs.
bool insidePrimitive(const ContextRecord& context, const ListOp& op) {
    return op.insidePrimitive || context.draw.insideBegin;
}

void refuseInsidePrimitive(ContextRecord& context) { context.errors.raise(GL_INVALID_OPERATION); }

void executeOp(ContextRecord& context, const ListOp& op, int depth) {
    switch (op.kind) {
    case ListOp::SEGMENT:
        callSegment(context, op.segment);
        break;
    case ListOp::PUSH_ATTRIB:
        if (!insidePrimitive(context, op)) pushAttributes(context, op.mask);
        break;
    case ListOp::POP_ATTRIB:
        if (!insidePrimitive(context, op)) popAttributes(context);
        break;
    case ListOp::ENABLE:
    case ListOp::DISABLE:
        if (insidePrimitive(context, op)) {
            refuseInsidePrimitive(context);
        } else {
            setEnabled(context, op.cap, op.kind == ListOp::ENABLE);
        }
        break;
    case ListOp::COMMAND:
        if (insidePrimitive(context, op)) {
            refuseInsidePrimitive(context);
        } else {
            op.command(context);
        }
        break;
    case ListOp::CALL_LISTS: {
        const ListNames names(op.lists, op.relative ? currentListBase() : 0);
        for (GLsizei i = 0; i < names.size(); ++i) executeOne(context, names[i], depth + 1);
        break;
    }
    }
}

void executeOne(ContextRecord& context, GLuint name, int depth) {
    if (depth > MAX_NESTING) return;
    // Not copied: no op compiles or deletes lists (glNewList and
    // glDeleteLists are never compiled into a list), so the record stays.
    const ListRecord* record = findList(context, name);
    if (!record) {
        driver::glCallList(name);
        return;
    }
    for (const ListOp& op : record->ops) executeOp(context, op, depth);
}

}  // namespace

void executeLists(ContextRecord& context, const ListNames& names) {
    for (GLsizei i = 0; i < names.size(); ++i) executeOne(context, names[i], 1);
}

bool anyKept(const ContextRecord& context, const ListNames& names) {
    if (context.lists->lists.empty()) return false;
    for (GLsizei i = 0; i < names.size(); ++i) {
        if (findList(context, names[i])) return true;
    }
    return false;
}

}  // namespace emulation
