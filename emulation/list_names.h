// The list names of a glCallLists call. Public, like shading_api.h: a
// platform that replays display lists of its own (the Linux glyph lists)
// reads the names the same way.
#pragma once

#include "emulation/gl_names.h"

#include <vector>

namespace emulation {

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

}  // namespace emulation
