// Enables, the per-fragment operations and clearing: the state is kept here
// and, where the driver has the same, sent on to it.
#include "fixed_function/state.h"

namespace fixed_function {

namespace {

// Each setter here works in two steps: it offers itself to the display list being compiled, then
// writes the current context's state and, for what OpenGL ES also has, makes the same call on the
// driver. The stored copy is what sendDriverState replays when a context is made current again, so
// a value sent without being stored would be lost at the next switch. Enables pass through
// setCapability, which uses the two predicates to tell driver capabilities from those the module
// only remembers. Without a current context the calls do nothing.
bool isDriverCapability(GLenum cap) {
    switch (cap) {
    case es3::DEPTH_TEST:
    case es3::BLEND:
    case es3::CULL_FACE:
    case es3::SCISSOR_TEST:
    case es3::STENCIL_TEST:
    case es3::DITHER:
    case es3::POLYGON_OFFSET_FILL:
        return true;
    default:
        return false;
    }
}

// These are accepted and remembered but never sent on: OpenGL ES 3.0 has no such enables and would
// answer with an error.
bool isModuleCapability(GLenum cap) {
    switch (cap) {
    case legacy::LIGHTING:
    case legacy::ALPHA_TEST:
    case legacy::FOG:
    case legacy::NORMALIZE:
    case legacy::COLOR_MATERIAL:
    case legacy::TEXTURE_1D:
    case legacy::LINE_STIPPLE:
    case legacy::POLYGON_STIPPLE:
        return true;
    default:
        // The upper bound is exclusive: 0x4007 is accepted, while 0x4008 falls through to
        // INVALID_ENUM in setCapability.
        return cap >= 0x4000 && cap < 0x4008;  // GL_LIGHT0 .. GL_LIGHT7
    }
}

void setCapability(GLenum cap, bool on) {
    Context* context = current();
    if (!context) return;
    // This check comes before the capability is looked at, so between glBegin and glEnd even an
    // unknown value raises INVALID_OPERATION, and nothing is changed.
    if (context->insideBegin) return raise(es3::INVALID_OPERATION);
    State& state = context->state;
    if (cap == es3::TEXTURE_2D) {
        // Texturing is enabled per unit, so the flag goes to the active unit rather than into the
        // shared map. The driver is not told, since OpenGL ES has no enable for it.
        state.units[state.activeUnit].enabled = on;
    } else if (isDriverCapability(cap)) {
        state.enables[cap] = on;
        on ? driver().enable(cap) : driver().disable(cap);
    } else if (isModuleCapability(cap)) {
        state.enables[cap] = on;
    } else {
        raise(es3::INVALID_ENUM);
    }
}

}  // namespace

void glEnable(GLenum cap) {
    // The command captures its arguments by value because it runs after this call has returned.
    // Replaying it calls glEnable again, so it takes the same path as a direct call.
    if (compiled([=] { glEnable(cap); })) return;
    setCapability(cap, true);
}

void glDisable(GLenum cap) {
    if (compiled([=] { glDisable(cap); })) return;
    setCapability(cap, false);
}

// Answers from the stored state without asking the driver, and is not recorded in a list because
// the caller needs the result at once.
GLboolean glIsEnabled(GLenum cap) {
    Context* context = current();
    if (!context) return 0;
    const State& state = context->state;
    if (cap == es3::TEXTURE_2D) return state.units[state.activeUnit].enabled;
    if (!isDriverCapability(cap) && !isModuleCapability(cap)) {
        raise(es3::INVALID_ENUM);
        return 0;
    }
    const auto found = state.enables.find(cap);
    if (found != state.enables.end()) return found->second;
    // A capability that was never set has no entry and counts as off, except dithering, which
    // OpenGL starts enabled. enabledIn in contexts.cpp keeps the same rule, and the two must
    // agree.
    return cap == es3::DITHER;
}

// Hints change nothing here; they are kept to be read back and restored.
void glHint(GLenum target, GLenum mode) {
    if (compiled([=] { glHint(target, mode); })) return;
    Context* context = current();
    if (!context) return;
    if (target != legacy::PERSPECTIVE_CORRECTION_HINT) return raise(es3::INVALID_ENUM);
    context->state.perspectiveHint = mode;
}

// Colours are interpolated across every primitive: flat shading is kept but
// not drawn.
void glShadeModel(GLenum mode) {
    if (compiled([=] { glShadeModel(mode); })) return;
    if (Context* context = current()) context->state.shadeModel = mode;
}

void glDepthFunc(GLenum func) {
    if (compiled([=] { glDepthFunc(func); })) return;
    if (Context* context = current()) {
        context->state.depthFunc = func;
        driver().depthFunc(func);
    }
}

void glDepthMask(GLboolean flag) {
    if (compiled([=] { glDepthMask(flag); })) return;
    if (Context* context = current()) {
        context->state.depthMask = flag;
        driver().depthMask(flag);
    }
}

void glClearDepth(GLclampd depth) {
    if (compiled([=] { glClearDepth(depth); })) return;
    if (Context* context = current()) {
        // Clamped as a double before narrowing, since the driver's call takes a float: 1.5 is
        // stored as 1, -0.2 as 0, and 0.25 stays as it is.
        context->state.clearDepth = static_cast<float>(depth < 0 ? 0 : depth > 1 ? 1 : depth);
        driver().clearDepthf(context->state.clearDepth);
    }
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (compiled([=] { glClearColor(red, green, blue, alpha); })) return;
    if (Context* context = current()) {
        context->state.clearColor = {red, green, blue, alpha};
        driver().clearColor(red, green, blue, alpha);
    }
}

void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    if (compiled([=] { glColorMask(red, green, blue, alpha); })) return;
    if (Context* context = current()) {
        context->state.colorMask = {red, green, blue, alpha};
        driver().colorMask(red, green, blue, alpha);
    }
}

void glBlendFunc(GLenum sfactor, GLenum dfactor) {
    if (compiled([=] { glBlendFunc(sfactor, dfactor); })) return;
    if (Context* context = current()) {
        context->state.blendSource = sfactor;
        context->state.blendDestination = dfactor;
        driver().blendFunc(sfactor, dfactor);
    }
}

void glBlendEquation(GLenum mode) {
    if (compiled([=] { glBlendEquation(mode); })) return;
    if (Context* context = current()) {
        context->state.blendEquation = mode;
        driver().blendEquation(mode);
    }
}

void glCullFace(GLenum mode) {
    if (compiled([=] { glCullFace(mode); })) return;
    if (Context* context = current()) {
        context->state.cullFace = mode;
        driver().cullFace(mode);
    }
}

void glFrontFace(GLenum mode) {
    if (compiled([=] { glFrontFace(mode); })) return;
    if (Context* context = current()) {
        context->state.frontFace = mode;
        driver().frontFace(mode);
    }
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (compiled([=] { glScissor(x, y, width, height); })) return;
    if (Context* context = current()) {
        // Kept in the order x, y, width, height, which sendDriverState reads back by index. It
        // replaces the box that makeCurrent gave the context at first.
        context->state.scissor = {x, y, width, height};
        driver().scissor(x, y, width, height);
    }
}

void glClear(GLbitfield mask) {
    if (compiled([=] { glClear(mask); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(es3::INVALID_OPERATION);
    // Bits outside these three are dropped, as OpenGL ES rejects the whole clear if it meets
    // another: 0x4300 becomes 0x4100, so colour and depth are still cleared.
    driver().clear(mask & (es3::COLOR_BUFFER_BIT | es3::DEPTH_BUFFER_BIT | es3::STENCIL_BUFFER_BIT));
}

void glFinish() {
    // Runs at once even while a list is being compiled, as OpenGL does not put this call or
    // glFlush in lists.
    if (current()) driver().finish();
}

void glFlush() {
    if (current()) driver().flush();
}

}  // namespace fixed_function
