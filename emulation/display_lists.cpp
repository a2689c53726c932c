/*
 * Builds a list's sequence of ops while the driver compiles its stretches, and stores it in the
 * share group's library when the driver's own list can't replay it alone. beginList opens the
 * first segment and compileOnly appends emulated commands behind it. A draw that must see them
 * goes through closeSegment and then openSegment, and between the two the driver executes commands
 * without recording them.
 */
#include "emulation/display_lists.h"

#include "emulation/context_record.h"
#include "emulation/driver.h"

namespace emulation {

namespace {

ListOp segmentOp(GLuint list, bool insidePrimitive) {
    ListOp op;
    op.kind = ListOp::SEGMENT;
    op.segment.list = list;
    op.segment.primitiveBefore = insidePrimitive;
    return op;
}

// The driver lists the emulation made for the record's later segments (the
// first is the application's own list).
void deleteSegments(const ListRecord& record) {
    for (size_t i = 1; i < record.ops.size(); ++i) {
        if (record.ops[i].kind == ListOp::SEGMENT) driver::glDeleteLists(record.ops[i].segment.list, 1);
    }
}

void forget(ContextRecord& context, GLuint list) {
    const auto found = context.lists->lists.find(list);
    if (found == context.lists->lists.end()) return;
    deleteSegments(found->second);
    context.lists->lists.erase(found);
}

// Nothing but the driver's commands, none of them a draw: the driver runs it alone.
bool driverOnly(const ListRecord& record) { return record.ops.size() == 1 && !record.ops.front().segment.draws; }

}  // namespace

void beginList(ContextRecord& context, GLuint list, GLenum mode) {
    // glNewList refuses a nested call, name 0 and other modes as well, so the record stays in step
    // with the driver.
    if (context.compiling.active() || list == 0) return;
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return;
    forget(context, list);
    context.compiling = ListCompilation{};
    context.compiling.list = list;
    context.compiling.mode = mode;
    context.compiling.record.ops.push_back(segmentOp(list, false));
}

void endList(ContextRecord& context) {
    ListCompilation& compiled = context.compiling;
    if (!compiled.active()) return;
    compiled.record.ops[compiled.openSegment].segment.primitiveAfter = compiled.insidePrimitive;
    // A list dropped here is one segment without draws, which glCallList replays in full, so
    // libraryEmpty can stay true.
    if (!driverOnly(compiled.record)) context.lists->lists[compiled.list] = std::move(compiled.record);
    context.compiling = ListCompilation{};
}

void deleteLists(ContextRecord& context, GLuint first, GLsizei range) {
    if (range <= 0) return;
    // The unsigned difference counts names even across a wrap: first 0xFFFFFFFF with range 2
    // visits 0xFFFFFFFF, then 0, and stops at 1.
    for (GLuint name = first; name - first < static_cast<GLuint>(range); ++name) forget(context, name);
}

bool compileOnly(ContextRecord& context, ListOp op) {
    ListCompilation& compiling = context.compiling;
    if (!compiling.active()) return false;
    op.insidePrimitive = compiling.insidePrimitive;
    compiling.record.ops.push_back(std::move(op));
    return compiling.mode == GL_COMPILE;
}

bool drawNeedsNewSegment(const ContextRecord& context) {
    const ListCompilation& compiling = context.compiling;
    // openSegment is an index, so a larger size means ops follow the open segment: at index 0, one
    // compiled push makes the size 2, and 2 > 1.
    return compiling.active() &&
           (compiling.conditionsChanged || compiling.record.ops.size() > compiling.openSegment + 1);
}

void noteConditionsChanged(ContextRecord& context) { context.compiling.conditionsChanged = true; }

bool closeSegment(ContextRecord& context) {
    ListCompilation& compiling = context.compiling;
    // The next name is reserved before glEndList, so running out of names leaves the current
    // segment open and still compiling.
    compiling.nextSegment = driver::glGenLists(1);
    if (compiling.nextSegment == 0) return false;
    driver::glEndList();
    compiling.record.ops[compiling.openSegment].segment.primitiveAfter = compiling.insidePrimitive;
    return true;
}

void openSegment(ContextRecord& context) {
    ListCompilation& compiling = context.compiling;
    driver::glNewList(compiling.nextSegment, compiling.mode);
    // Taken before the push_back, so it is the index the new segment's op gets.
    compiling.openSegment = compiling.record.ops.size();
    compiling.record.ops.push_back(segmentOp(compiling.nextSegment, compiling.insidePrimitive));
    compiling.nextSegment = 0;
    compiling.conditionsChanged = false;
}

void noteDrawing(ContextRecord& context) {
    ListCompilation& compiling = context.compiling;
    if (compiling.active()) compiling.record.ops[compiling.openSegment].segment.draws = true;
}

bool libraryEmpty(const ContextRecord& context) { return context.lists->lists.empty(); }

GLuint currentListBase() {
    GLint base = 0;
    driver::glGetIntegerv(GL_LIST_BASE, &base);
    return static_cast<GLuint>(base);
}

}  // namespace emulation
