// The module's rendering contexts on the driver's one context: each keeps
// its own OpenGL 1.x state, which is sent to the driver when it is made
// current.
#include "fixed_function/driver_state.h"
#include "fixed_function/state.h"

#include <algorithm>

namespace fixed_function {

namespace {

// Holds the one driver table and the one current-context pointer that the module's calls reach
// through driver() and current(). useDriver must come first, then makeCurrent, which replays the
// context's stored state because the driver still holds that of the context before it. Calls made
// after that either go into a display list through compiled() or take effect, and their errors
// queue in the context until glGetError takes them out.
es3::DriverEntryPoints installed;
// Does not own the context; null means none is current.
Context* currentOne = nullptr;

// Must list the same capabilities as isDriverCapability in capabilities.cpp: one missing here
// would keep the previous context's setting after a switch.
const GLenum DRIVER_CAPABILITIES[] = {es3::DEPTH_TEST,   es3::BLEND,  es3::CULL_FACE,          es3::SCISSOR_TEST,
                                      es3::STENCIL_TEST, es3::DITHER, es3::POLYGON_OFFSET_FILL};

bool enabledIn(const State& state, GLenum cap) {
    const auto found = state.enables.find(cap);
    if (found != state.enables.end()) return found->second;
    return cap == es3::DITHER;
}

}  // namespace

void useDriver(const es3::DriverEntryPoints& entryPoints) { installed = driverState::filtering(entryPoints); }

const es3::DriverEntryPoints& driver() { return installed; }

namespace {

unsigned generation = 1;  // caches start at 0, so each is made on first use

}  // namespace

void forgetDriverObjects() {
    ++generation;
    driverState::forget();  // the restored context has every setting at its default
}

unsigned driverGeneration() { return generation; }

bool remake(unsigned& madeIn) {
    if (madeIn == generation) return false;
    madeIn = generation;
    return true;
}

Context* current() { return currentOne; }

Context* currentContext() { return currentOne; }

Context* settable() {
    if (currentOne && currentOne->insideBegin) {
        raise(GL_INVALID_OPERATION);
        return nullptr;
    }
    return currentOne;
}

// The caller owns the result and gives it back to destroyContext.
Context* createContext() { return new Context; }

void destroyContext(Context* context) {
    // Cleared before the delete so that current() cannot return a dangling pointer.
    if (context == currentOne) currentOne = nullptr;
    delete context;
}

void makeCurrent(Context* context, GLuint framebuffer, GLsizei width, GLsizei height) {
    currentOne = context;
    if (!context) return;
    context->framebuffer = framebuffer;
    // Done only the first time: a context first made current at 640 by 480 keeps that viewport
    // when it later comes back at 800 by 600, unless the program changes it.
    if (!context->viewportSet) {
        context->state.viewport = {0, 0, width, height};
        context->state.scissor = {0, 0, width, height};
        context->viewportSet = true;
    }
    driver().bindFramebuffer(es3::FRAMEBUFFER, framebuffer);
    sendDriverState(context->state);
    // The program is kept outside State, so sendDriverState does not cover it.
    driver().useProgram(context->userProgram);
}

bool shareLists(Context* existing, Context* joining) {
    if (!existing || !joining) return false;
    if (joining->lists == existing->lists) return true;
    if (!joining->lists->lists.empty()) return false;
    // Both contexts now point to the same table; nothing is copied.
    joining->lists = existing->lists;
    return true;
}

void raise(GLenum error) {
    Context* context = current();
    if (!context) return;
    // An error already waiting is not queued twice: INVALID_ENUM, INVALID_OPERATION, INVALID_ENUM
    // leaves two entries, returned in that order.
    if (std::find(context->errors.begin(), context->errors.end(), error) == context->errors.end())
        context->errors.push_back(error);
}

void driverMayHaveFailed() {
    if (Context* context = current()) context->driverMayHaveFailed = true;
}

bool compiled(Command command) {
    Context* context = current();
    if (!context || !context->compilingList || context->listDepth > 0) return false;
    context->compiled.push_back(std::move(command));
    return context->compilingMode == GL_COMPILE;
}

void sendDriverState(const State& state) {
    const es3::DriverEntryPoints& gl = driver();
    for (GLenum cap : DRIVER_CAPABILITIES) enabledIn(state, cap) ? gl.enable(cap) : gl.disable(cap);
    gl.viewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    gl.scissor(state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
    gl.blendFunc(state.blendSource, state.blendDestination);
    gl.blendEquation(state.blendEquation);
    gl.clearColor(state.clearColor[0], state.clearColor[1], state.clearColor[2], state.clearColor[3]);
    gl.colorMask(state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
    gl.depthFunc(state.depthFunc);
    gl.depthMask(state.depthMask);
    gl.clearDepthf(state.clearDepth);
    gl.cullFace(state.cullFace);
    gl.frontFace(state.frontFace);
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        gl.activeTexture(es3::TEXTURE0 + static_cast<GLenum>(unit));
        gl.bindTexture(GL_TEXTURE_2D, state.units[unit].bound);
    }
    gl.activeTexture(es3::TEXTURE0 + state.activeUnit);
}

std::unordered_map<GLuint, TextureRecord>& textures() {
    static std::unordered_map<GLuint, TextureRecord> records;
    static unsigned recordedIn = 0;
    if (remake(recordedIn)) records.clear();  // a lost context's textures went with it
    return records;
}

// Null when the bound name has no record, so callers must test the result. The unit is an index
// from 0, not a TEXTURE0 value.
TextureRecord* boundTexture(const Context& context, int unit) {
    const auto found = textures().find(context.state.units[unit].bound);
    return found == textures().end() ? nullptr : &found->second;
}

std::vector<Matrix>& currentStack(Context& context) {
    // Any mode other than PROJECTION selects the modelview stack.
    return context.state.matrixMode == legacy::PROJECTION ? context.projection : context.modelview;
}

// The module validates what it forwards, so the driver is asked only after a
// call that may fail there all the same (an image too large for its
// memory, say): in a browser asking is a round trip to the GPU process,
// which every frame's check would otherwise wait for.
GLenum glGetError() {
    Context* context = current();
    if (!context) return es3::NO_PENDING_ERROR;
    // The module's own errors go first, oldest first and one per call; the driver is not asked
    // while any is waiting.
    if (!context->errors.empty()) {
        const GLenum error = context->errors.front();
        context->errors.pop_front();
        return error;
    }
    if (!context->driverMayHaveFailed) return es3::NO_PENDING_ERROR;
    // Cleared before asking, so later calls skip the driver until driverMayHaveFailed is called
    // again.
    context->driverMayHaveFailed = false;
    return driver().getError();
}

}  // namespace fixed_function
