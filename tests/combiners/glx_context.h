// A real GL context on an off-screen surface of the test display, made with
// GLX directly, that the combiner emulation knows under a handle of its own.
// (X's headers stay out of here: their macros clash with GoogleTest's names.)
#pragma once

#include "platform/win32_api/win32.h"

#include <memory>

class GlxContext {
public:
    // A double-buffered RGBA8 pbuffer of the size; shareWith shares its display lists.
    GlxContext(int width, int height, const GlxContext* shareWith = nullptr);
    ~GlxContext();
    GlxContext(const GlxContext&) = delete;
    GlxContext& operator=(const GlxContext&) = delete;

    bool valid() const;
    // Makes it current in GLX and tells the emulation.
    void makeCurrent();
    HGLRC handle() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
