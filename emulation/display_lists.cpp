#include "emulation/display_lists.h"

#include "emulation/actions.h"
#include "emulation/context_record.h"
#include "emulation/driver.h"

#include <cstdint>
#include <cstring>

namespace emulation {

namespace {

constexpr GLenum TWO_BYTES = 0x1407;
constexpr GLenum THREE_BYTES = 0x1408;
constexpr GLenum FOUR_BYTES = 0x1409;
constexpr int MAX_NESTING = 64;

GLuint packedName(const GLubyte* bytes, int count) {
    GLuint name = 0;
    for (int i = 0; i < count; ++i) name = (name << 8) | bytes[i];
    return name;
}

template <typename T>
T element(const GLvoid* lists, GLsizei i) {
    T value;
    std::memcpy(&value, static_cast<const char*>(lists) + sizeof(T) * static_cast<size_t>(i), sizeof(T));
    return value;
}

GLuint nameAt(GLenum type, const GLvoid* lists, GLsizei i) {
    const auto* bytes = static_cast<const GLubyte*>(lists);
    switch (type) {
    case GL_BYTE: return static_cast<GLuint>(element<GLbyte>(lists, i));
    case GL_UNSIGNED_BYTE: return element<GLubyte>(lists, i);
    case GL_SHORT: return static_cast<GLuint>(element<GLshort>(lists, i));
    case GL_UNSIGNED_SHORT: return element<GLushort>(lists, i);
    case GL_INT: return static_cast<GLuint>(element<GLint>(lists, i));
    case GL_UNSIGNED_INT: return element<GLuint>(lists, i);
    case GL_FLOAT: return static_cast<GLuint>(element<GLfloat>(lists, i));
    case TWO_BYTES: return packedName(bytes + 2 * i, 2);
    case THREE_BYTES: return packedName(bytes + 3 * i, 3);
    case FOUR_BYTES: return packedName(bytes + 4 * i, 4);
    default: return 0;
    }
}

GLuint currentListBase() {
    GLint base = 0;
    driver::glGetIntegerv(GL_LIST_BASE, &base);
    return static_cast<GLuint>(base);
}

const ListRecord* findList(const ContextRecord& context, GLuint name) {
    const auto found = context.lists->lists.find(name);
    return found == context.lists->lists.end() ? nullptr : &found->second;
}

void executeOne(ContextRecord& context, GLuint name, int depth);

void executeOps(ContextRecord& context, const std::vector<ListOp>& ops, int depth) {
    for (const ListOp& op : ops) {
        switch (op.kind) {
        case ListOp::PUSH_ATTRIB: pushAttributes(context, op.mask); break;
        case ListOp::POP_ATTRIB: popAttributes(context); break;
        case ListOp::ENABLE: setEnabled(context, true); break;
        case ListOp::DISABLE: setEnabled(context, false); break;
        case ListOp::COMMAND: op.command(context); break;
        case ListOp::CALL_LISTS: {
            const ListNames names(op.lists, op.relative ? currentListBase() : 0);
            for (GLsizei i = 0; i < names.size(); ++i) executeOne(context, names[i], depth + 1);
            break;
        }
        }
    }
}

void executeOne(ContextRecord& context, GLuint name, int depth) {
    if (depth > MAX_NESTING) return;
    // Not copied: no emulated op compiles or deletes lists (glNewList and
    // glDeleteLists are never compiled into a list), so the record stays.
    const ListRecord* record = findList(context, name);
    if (record && !record->ops.empty()) executeOps(context, record->ops, depth);
}

bool drawsOne(const ContextRecord& context, GLuint name, int depth) {
    if (depth > MAX_NESTING) return false;
    const ListRecord* record = findList(context, name);
    if (!record) return false;
    if (record->draws) return true;
    for (const ListOp& op : record->ops) {
        if (op.kind != ListOp::CALL_LISTS) continue;
        const ListNames names(op.lists, op.relative ? currentListBase() : 0);
        for (GLsizei i = 0; i < names.size(); ++i) {
            if (drawsOne(context, names[i], depth + 1)) return true;
        }
    }
    return false;
}

}  // namespace

void beginList(ContextRecord& context, GLuint list, GLenum mode) {
    if (context.compiling.active() || list == 0) return;
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return;
    context.compiling = ListCompilation{list, mode, {}};
}

void endList(ContextRecord& context) {
    if (!context.compiling.active()) return;
    ListCompilation& compiled = context.compiling;
    if (compiled.record.ops.empty() && !compiled.record.draws) {
        context.lists->lists.erase(compiled.list);
    } else {
        context.lists->lists[compiled.list] = std::move(compiled.record);
    }
    context.compiling = ListCompilation{};
}

void deleteLists(ContextRecord& context, GLuint first, GLsizei range) {
    if (range <= 0) return;
    for (GLuint name = first; name - first < static_cast<GLuint>(range); ++name) context.lists->lists.erase(name);
}

bool compileOnly(ContextRecord& context, ListOp op) {
    if (!context.compiling.active()) return false;
    context.compiling.record.ops.push_back(std::move(op));
    return context.compiling.mode == GL_COMPILE;
}

void noteDrawing(ContextRecord& context) {
    if (context.compiling.active()) context.compiling.record.draws = true;
}

void executeLists(ContextRecord& context, const ListNames& names) {
    for (GLsizei i = 0; i < names.size(); ++i) executeOne(context, names[i], 1);
}

bool listsDraw(ContextRecord& context, const ListNames& names) {
    for (GLsizei i = 0; i < names.size(); ++i) {
        if (drawsOne(context, names[i], 1)) return true;
    }
    return false;
}

bool libraryEmpty(const ContextRecord& context) { return context.lists->lists.empty(); }

ListNames::ListNames(GLsizei count, GLenum type, const GLvoid* lists, GLuint base)
    : count(count > 0 && lists ? count : 0), type(type), lists(lists), base(base) {}

ListNames::ListNames(const std::vector<GLuint>& names, GLuint base)
    : ListNames(static_cast<GLsizei>(names.size()), GL_UNSIGNED_INT, names.data(), base) {}

GLuint ListNames::operator[](GLsizei i) const { return base + nameAt(type, lists, i); }

ListNames ListNames::withBase(GLuint newBase) const { return ListNames(count, type, lists, newBase); }

std::vector<GLuint> ListNames::stored() const {
    std::vector<GLuint> names;
    names.reserve(static_cast<size_t>(count));
    for (GLsizei i = 0; i < count; ++i) names.push_back(nameAt(type, lists, i));
    return names;
}

}  // namespace emulation
