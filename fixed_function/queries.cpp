// State queries: the module answers for the state it keeps and asks the
// driver for the rest (limits, buffer bits).
#include "fixed_function/state.h"

#include <string>

namespace fixed_function {

namespace {

// Returned for GL_EXTENSIONS in place of the driver's list, so callers see only the extensions
// named here.
const char* const EXTENSIONS =
    "GL_ARB_multitexture GL_ARB_texture_border_clamp GL_EXT_blend_minmax GL_EXT_blend_subtract";

// Answers an integer query of the module's; false for the driver's.
bool answerInteger(const Context& context, GLenum pname, GLint* params) {
    // Writes one value, or four for the viewport, and nothing when it returns false. glGetFloatv
    // relies on both: its buffer holds four, and after false it goes on to the driver.
    const State& state = context.state;
    switch (pname) {
    case legacy::MAX_TEXTURE_UNITS:
        *params = TEXTURE_UNITS;
        return true;
    // The state keeps a plain index but the query wants the enum: unit 2 is answered as
    // GL_TEXTURE0 + 2.
    case legacy::ACTIVE_TEXTURE:
        *params = static_cast<GLint>(es3::TEXTURE0 + state.activeUnit);
        return true;
    // A fixed answer, unit 0, that does not depend on the state.
    case legacy::CLIENT_ACTIVE_TEXTURE:
        *params = static_cast<GLint>(es3::TEXTURE0);
        return true;
    case legacy::CURRENT_PROGRAM:
        *params = static_cast<GLint>(context.userProgram);
        return true;
    case legacy::MATRIX_MODE:
        *params = static_cast<GLint>(state.matrixMode);
        return true;
    case GL_LIST_BASE:
        *params = static_cast<GLint>(state.listBase);
        return true;
    // 0 when no list is being compiled; the list mode below is then 0 too, whatever mode the last
    // list had.
    case GL_LIST_INDEX:
        *params = static_cast<GLint>(context.compilingList);
        return true;
    case legacy::LIST_MODE:
        *params = context.compilingList ? static_cast<GLint>(context.compilingMode) : 0;
        return true;
    case legacy::MAX_LIST_NESTING:
        *params = LIST_NESTING;
        return true;
    case GL_MAX_ATTRIB_STACK_DEPTH:
        *params = ATTRIB_STACK_DEPTH;
        return true;
    case legacy::ATTRIB_STACK_DEPTH:
        *params = static_cast<GLint>(context.attributeStack.size());
        return true;
    case legacy::MAX_MODELVIEW_STACK_DEPTH:
    case legacy::MAX_PROJECTION_STACK_DEPTH:
        *params = MATRIX_STACK_DEPTH;
        return true;
    // The size counts the current matrix, so a stack with nothing pushed answers 1, whereas the
    // attribute stack above answers 0 when empty.
    case legacy::MODELVIEW_STACK_DEPTH:
        *params = static_cast<GLint>(context.modelview.size());
        return true;
    case legacy::PROJECTION_STACK_DEPTH:
        *params = static_cast<GLint>(context.projection.size());
        return true;
    // The binding is kept per unit, so the answer changes with the active unit.
    case GL_TEXTURE_BINDING_2D:
        *params = static_cast<GLint>(state.units[state.activeUnit].bound);
        return true;
    case legacy::DEPTH_FUNC:
        *params = static_cast<GLint>(state.depthFunc);
        return true;
    case legacy::DEPTH_WRITEMASK:
        *params = state.depthMask;
        return true;
    case legacy::BLEND_SRC:
        *params = static_cast<GLint>(state.blendSource);
        return true;
    case legacy::BLEND_DST:
        *params = static_cast<GLint>(state.blendDestination);
        return true;
    case legacy::BLEND_EQUATION:
        *params = static_cast<GLint>(state.blendEquation);
        return true;
    case legacy::SHADE_MODEL:
        *params = static_cast<GLint>(state.shadeModel);
        return true;
    case legacy::PERSPECTIVE_CORRECTION_HINT:
        *params = static_cast<GLint>(state.perspectiveHint);
        return true;
    // The initial mode in OpenGL, in line with the constant fog uniforms that the programs are
    // given.
    case GL_FOG_MODE:
        *params = static_cast<GLint>(GL_EXP);
        return true;
    case legacy::CURRENT_RASTER_POSITION_VALID:
        *params = state.raster.valid;
        return true;
    case legacy::VIEWPORT:
        for (int i = 0; i < 4; ++i) params[i] = state.viewport[i];
        return true;
    case es3::UNPACK_ALIGNMENT:
        *params = context.unpackAlignment;
        return true;
    default:
        return false;
    }
}

// Answers a float query of the module's (the vectors and matrices); false
// for the others.
bool answerFloats(const Context& context, GLenum pname, GLfloat* params) {
    const State& state = context.state;
    // Returns true so that each case can write its values and report success in one statement.
    const auto copy = [params](const float* values, int count) {
        for (int i = 0; i < count; ++i) params[i] = values[i];
        return true;
    };
    switch (pname) {
    case legacy::CURRENT_COLOR:
        return copy(state.color.data(), 4);
    case legacy::CURRENT_RASTER_POSITION:
        return copy(state.raster.window.data(), 4);
    case legacy::COLOR_CLEAR_VALUE:
        return copy(state.clearColor.data(), 4);
    case legacy::DEPTH_CLEAR_VALUE:
        return copy(&state.clearDepth, 1);
    case legacy::MODELVIEW_MATRIX:
        // All 16 values go out in the order stored, the same order in which setUniforms sends them
        // to the shaders.
        return copy(context.modelview.back().m.data(), 16);
    case legacy::PROJECTION_MATRIX:
        return copy(context.projection.back().m.data(), 16);
    default:
        return false;
    }
}

}  // namespace

// Asks the module's integers first, then its floats, and the driver last, so that state kept here
// is not answered from the driver's own copy. Without a context params is left untouched.
void glGetIntegerv(GLenum pname, GLint* params) {
    Context* context = current();
    if (!context) return;
    if (answerInteger(*context, pname, params)) return;
    // Room for a matrix, the longest answer answerFloats writes.
    GLfloat values[16];
    if (answerFloats(*context, pname, values)) {
        // These counts must match what answerFloats copies for each name. Only that many elements
        // of values have been set, and the caller's array may be no longer. A new case there that
        // is not four values long needs its count here.
        const int count = pname == legacy::MODELVIEW_MATRIX || pname == legacy::PROJECTION_MATRIX ? 16
                          : pname == legacy::DEPTH_CLEAR_VALUE                                    ? 1
                                                                                                  : 4;
        for (int i = 0; i < count; ++i) params[i] = static_cast<GLint>(values[i]);
        return;
    }
    driver().getIntegerv(pname, params);
}

void glGetFloatv(GLenum pname, GLfloat* params) {
    Context* context = current();
    if (!context) return;
    if (answerFloats(*context, pname, params)) return;
    // Four is enough because the viewport is the longest integer answer.
    GLint values[4];
    if (answerInteger(*context, pname, values)) {
        // Has to be kept in step with answerInteger: another case there that writes more than one
        // value must be named here, or only its first would reach the caller.
        const int count = pname == legacy::VIEWPORT ? 4 : 1;
        for (int i = 0; i < count; ++i) params[i] = static_cast<GLfloat>(values[i]);
        return;
    }
    driver().getFloatv(pname, params);
}

const GLubyte* glGetString(GLenum name) {
    if (!current()) return nullptr;
    if (name == GL_EXTENSIONS) return reinterpret_cast<const GLubyte*>(EXTENSIONS);
    if (name == GL_VERSION) {
        // Static so that the returned pointer outlives the call. The text is built again at each
        // version query, which can invalidate a pointer from an earlier one.
        static std::string version;
        const GLubyte* driverVersion = driver().getString(GL_VERSION);
        version =
            std::string("1.3 fixed function on ") + (driverVersion ? reinterpret_cast<const char*>(driverVersion) : "");
        return reinterpret_cast<const GLubyte*>(version.c_str());
    }
    return driver().getString(name);
}

}  // namespace fixed_function
