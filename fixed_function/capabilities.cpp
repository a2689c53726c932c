// Enables, the per-fragment operations and clearing: the state is kept here
// and, where the driver has the same, sent on to it. Each call checks what
// OpenGL 1.x checks and raises the error itself, so that the driver never
// sees a value it would refuse: its error would otherwise wait in the
// driver's queue and be reported after some later call.
#include "fixed_function/state.h"

namespace fixed_function {

namespace {

// Null, having raised GL_INVALID_ENUM, when `accepted` is false.
Context* settableWith(bool accepted) {
    // Asking settable() first keeps the errors apart: between glBegin and glEnd it raises
    // GL_INVALID_OPERATION and returns null, so GL_INVALID_ENUM is not added for the same call.
    Context* context = settable();
    if (context && !accepted) {
        raise(GL_INVALID_ENUM);
        return nullptr;
    }
    return context;
}

// The eight comparisons are consecutive, 0x0200 to 0x0207, so a range test covers them: 0x0203
// passes and 0x0208 does not.
bool isComparison(GLenum func) { return func >= es3::NEVER && func <= es3::ALWAYS; }

// The second test uses `<` at its upper end on purpose: 0x0300 to 0x0307 pass, while
// SRC_ALPHA_SATURATE (0x0308) is left to glBlendFunc, which takes it as a source only.
bool isBlendFactor(GLenum factor) {
    return factor == GL_ZERO || factor == es3::ONE || (factor >= es3::SRC_COLOR && factor < es3::SRC_ALPHA_SATURATE) ||
           (factor >= es3::CONSTANT_COLOR && factor <= es3::ONE_MINUS_CONSTANT_ALPHA);
}

// Compared one by one, because the values have a gap: 0x8009 lies between MAX and FUNC_SUBTRACT
// and is no equation, so a range test would let it through.
bool isBlendEquation(GLenum mode) {
    return mode == es3::FUNC_ADD || mode == es3::MIN || mode == es3::MAX || mode == es3::FUNC_SUBTRACT ||
           mode == es3::FUNC_REVERSE_SUBTRACT;
}

bool isFace(GLenum mode) { return mode == es3::FRONT || mode == es3::BACK || mode == es3::FRONT_AND_BACK; }

bool isHintMode(GLenum mode) { return mode == es3::DONT_CARE || mode == es3::FASTEST || mode == es3::NICEST; }

// The accumulation bit counts as valid here although the driver has no such buffer; glClear takes
// it off again before forwarding.
const GLbitfield clearableBuffers =
    es3::COLOR_BUFFER_BIT | es3::DEPTH_BUFFER_BIT | es3::STENCIL_BUFFER_BIT | legacy::ACCUM_BUFFER_BIT;

// The same seven as DRIVER_CAPABILITIES in contexts.cpp, which are sent when a context is made
// current. A capability added here alone would reach the driver on glEnable but would not be
// restored on a switch of contexts.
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

// Capabilities that are only recorded. They must not be forwarded, as OpenGL ES 3.0 knows none of
// them and would raise an error.
bool isModuleCapability(GLenum cap) {
    switch (cap) {
    case legacy::LIGHTING:
    case legacy::ALPHA_TEST:
    case GL_FOG:
    case legacy::NORMALIZE:
    case legacy::COLOR_MATERIAL:
    case GL_TEXTURE_1D:
    case legacy::LINE_STIPPLE:
    case legacy::POLYGON_STIPPLE:
        return true;
    default:
        // Eight lights: 0x4000 to 0x4007 pass, 0x4008 is refused.
        return cap >= 0x4000 && cap < 0x4008;  // GL_LIGHT0 .. GL_LIGHT7
    }
}

void setCapability(GLenum cap, bool on) {
    Context* context = settable();
    if (!context) return;
    State& state = context->state;
    // Handled apart from the two lists, as texturing is switched for each texture unit: the flag
    // belongs to the active unit, not to the context as a whole.
    if (cap == GL_TEXTURE_2D) {
        state.units[state.activeUnit].enabled = on;
    } else if (isDriverCapability(cap)) {
        // Recorded as well as sent, since sendDriverState reads this map when the context is made
        // current again.
        state.enables[cap] = on;
        on ? driver().enable(cap) : driver().disable(cap);
    } else if (isModuleCapability(cap)) {
        state.enables[cap] = on;
    } else {
        raise(GL_INVALID_ENUM);
    }
}

}  // namespace

void glEnable(GLenum cap) {
    // The pattern of the settable calls below: compiled() stores the call in the list being built
    // and returns true only in GL_COMPILE mode, otherwise the call also runs now. The arguments
    // are captured by value, so they outlive this call. They are checked when the command runs, so
    // a bad value in a GL_COMPILE list raises its error at replay, not here.
    if (compiled([=] { glEnable(cap); })) return;
    setCapability(cap, true);
}

void glDisable(GLenum cap) {
    if (compiled([=] { glDisable(cap); })) return;
    setCapability(cap, false);
}

// A query is not put into a display list: it answers at once, even while one is being compiled.
GLboolean glIsEnabled(GLenum cap) {
    Context* context = settable();
    if (!context) return 0;
    const State& state = context->state;
    if (cap == GL_TEXTURE_2D) return state.units[state.activeUnit].enabled;
    if (!isDriverCapability(cap) && !isModuleCapability(cap)) {
        raise(GL_INVALID_ENUM);
        return 0;
    }
    // A capability never set has no entry, and then the initial value holds: off for all but
    // dithering. enabledIn in contexts.cpp uses the same default, and the two must agree.
    const auto found = state.enables.find(cap);
    if (found != state.enables.end()) return found->second;
    return cap == es3::DITHER;
}

// Hints change nothing here; they are kept to be read back and restored.
void glHint(GLenum target, GLenum mode) {
    if (compiled([=] { glHint(target, mode); })) return;
    Context* context = settableWith(target == legacy::PERSPECTIVE_CORRECTION_HINT && isHintMode(mode));
    if (context) context->state.perspectiveHint = mode;
}

// Colours are interpolated across every primitive: flat shading is kept but
// not drawn.
void glShadeModel(GLenum mode) {
    if (compiled([=] { glShadeModel(mode); })) return;
    if (Context* context = settableWith(mode == legacy::FLAT || mode == legacy::SMOOTH))
        context->state.shadeModel = mode;
}

void glDepthFunc(GLenum func) {
    if (compiled([=] { glDepthFunc(func); })) return;
    // The check comes before both writes, so a refused call leaves the kept state and the driver
    // as they were.
    if (Context* context = settableWith(isComparison(func))) {
        context->state.depthFunc = func;
        driver().depthFunc(func);
    }
}

void glDepthMask(GLboolean flag) {
    if (compiled([=] { glDepthMask(flag); })) return;
    if (Context* context = settable()) {
        context->state.depthMask = flag;
        driver().depthMask(flag);
    }
}

void glClearDepth(GLclampd depth) {
    if (compiled([=] { glClearDepth(depth); })) return;
    if (Context* context = settable()) {
        // Clamped to 0..1 before it is kept, so 1.5 becomes 1 and -0.5 becomes 0; the driver is
        // given the kept value, and both therefore hold the same.
        context->state.clearDepth = static_cast<float>(depth < 0 ? 0 : depth > 1 ? 1 : depth);
        driver().clearDepthf(context->state.clearDepth);
    }
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (compiled([=] { glClearColor(red, green, blue, alpha); })) return;
    if (Context* context = settable()) {
        context->state.clearColor = {red, green, blue, alpha};
        driver().clearColor(red, green, blue, alpha);
    }
}

void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) {
    if (compiled([=] { glColorMask(red, green, blue, alpha); })) return;
    if (Context* context = settable()) {
        context->state.colorMask = {red, green, blue, alpha};
        driver().colorMask(red, green, blue, alpha);
    }
}

void glBlendFunc(GLenum sfactor, GLenum dfactor) {
    if (compiled([=] { glBlendFunc(sfactor, dfactor); })) return;
    // The two factors are not checked alike: SRC_ALPHA_SATURATE passes as the source and raises
    // GL_INVALID_ENUM as the destination.
    const bool accepted = (isBlendFactor(sfactor) || sfactor == es3::SRC_ALPHA_SATURATE) && isBlendFactor(dfactor);
    if (Context* context = settableWith(accepted)) {
        context->state.blendSource = sfactor;
        context->state.blendDestination = dfactor;
        driver().blendFunc(sfactor, dfactor);
    }
}

void glBlendEquation(GLenum mode) {
    if (compiled([=] { glBlendEquation(mode); })) return;
    if (Context* context = settableWith(isBlendEquation(mode))) {
        context->state.blendEquation = mode;
        driver().blendEquation(mode);
    }
}

void glCullFace(GLenum mode) {
    if (compiled([=] { glCullFace(mode); })) return;
    if (Context* context = settableWith(isFace(mode))) {
        context->state.cullFace = mode;
        driver().cullFace(mode);
    }
}

void glFrontFace(GLenum mode) {
    if (compiled([=] { glFrontFace(mode); })) return;
    if (Context* context = settableWith(mode == es3::CW || mode == es3::CCW)) {
        context->state.frontFace = mode;
        driver().frontFace(mode);
    }
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (compiled([=] { glScissor(x, y, width, height); })) return;
    Context* context = settable();
    // Negative sizes are errors, while zero is allowed and gives an empty scissor box. Testing the
    // context first keeps this error from joining the one settable() raised inside glBegin.
    if (context && (width < 0 || height < 0)) return raise(GL_INVALID_VALUE);
    if (context) {
        context->state.scissor = {x, y, width, height};
        driver().scissor(x, y, width, height);
    }
}

void glClear(GLbitfield mask) {
    if (compiled([=] { glClear(mask); })) return;
    Context* context = settable();
    if (!context) return;
    // One unknown bit refuses the whole call: with 0x4001 the colour buffer is not cleared either.
    if (mask & ~clearableBuffers) return raise(GL_INVALID_VALUE);
    // The accumulation bit is masked off here; a mask of that bit alone reaches the driver as 0,
    // which clears nothing.
    driver().clear(mask & (es3::COLOR_BUFFER_BIT | es3::DEPTH_BUFFER_BIT | es3::STENCIL_BUFFER_BIT));
}

void glFinish() {
    // Not compiled into lists: glFinish and glFlush take effect at once, even while a list is
    // being built.
    if (settable()) driver().finish();
}

void glFlush() {
    if (settable()) driver().flush();
}

}  // namespace fixed_function
