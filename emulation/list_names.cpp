/*
 * Reads display list names on demand from an array in any element type glCallLists accepts. An
 * instance borrows the array or vector it is built from, which must outlive it. Indexing decodes
 * one element and adds the base, while stored() decodes them all without it, leaving the base to
 * be applied when the names are used.
 */
#include "emulation/list_names.h"

#include <cstddef>
#include <cstring>

namespace emulation {
namespace {

// The first byte is the most significant, whatever the machine's byte order: bytes 1 and 2 give 1
// * 256 + 2 = 258.
GLuint packedName(const GLubyte* bytes, int count) {
    GLuint name = 0;
    for (int i = 0; i < count; ++i) name = (name << 8) | bytes[i];
    return name;
}

template <typename T>
T element(const GLvoid* lists, GLsizei i) {
    T value;
    // Copied bytewise, since the caller's pointer need not be aligned for T.
    std::memcpy(&value, static_cast<const char*>(lists) + sizeof(T) * static_cast<size_t>(i), sizeof(T));
    return value;
}

GLuint nameAt(GLenum type, const GLvoid* lists, GLsizei i) {
    const auto* bytes = static_cast<const GLubyte*>(lists);
    switch (type) {
    case GL_BYTE:
        return static_cast<GLuint>(element<GLbyte>(lists, i));
    case GL_UNSIGNED_BYTE:
        return element<GLubyte>(lists, i);
    case GL_SHORT:
        // Negative offsets wrap: -1 becomes 0xFFFFFFFF, and adding a base of 10 gives list 9.
        return static_cast<GLuint>(element<GLshort>(lists, i));
    case GL_UNSIGNED_SHORT:
        return element<GLushort>(lists, i);
    case GL_INT:
        return static_cast<GLuint>(element<GLint>(lists, i));
    case GL_UNSIGNED_INT:
        return element<GLuint>(lists, i);
    case GL_FLOAT:
        return static_cast<GLuint>(element<GLfloat>(lists, i));
    case GL_2_BYTES:
        return packedName(bytes + 2 * i, 2);
    case GL_3_BYTES:
        return packedName(bytes + 3 * i, 3);
    case GL_4_BYTES:
        return packedName(bytes + 4 * i, 4);
    default:
        return 0;
    }
}

}  // namespace

// A negative count or a null array makes an empty sequence, so loops up to size() never touch the
// pointer.
ListNames::ListNames(GLsizei count, GLenum type, const GLvoid* lists, GLuint base)
    : count(count > 0 && lists ? count : 0), type(type), lists(lists), base(base) {}

ListNames::ListNames(const std::vector<GLuint>& names, GLuint base)
    : ListNames(static_cast<GLsizei>(names.size()), GL_UNSIGNED_INT, names.data(), base) {}

GLuint ListNames::operator[](GLsizei i) const { return base + nameAt(type, lists, i); }

// Replaces the old base rather than adding to it; both objects read the same array.
ListNames ListNames::withBase(GLuint newBase) const { return ListNames(count, type, lists, newBase); }

std::vector<GLuint> ListNames::stored() const {
    std::vector<GLuint> names;
    names.reserve(static_cast<size_t>(count));
    for (GLsizei i = 0; i < count; ++i) names.push_back(nameAt(type, lists, i));
    return names;
}

}  // namespace emulation
