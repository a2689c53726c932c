// The attribute stack: glPopAttrib restores the groups its glPushAttrib
// named and sends what lives in the driver back to it.
#include "fixed_function/state.h"

namespace fixed_function {

namespace {

// Assigning the whole map also drops entries added since the push, so those capabilities read as
// their defaults again. The texture enables are kept per unit, outside the map, and need their own
// loop.
void restoreEnables(State& into, const State& saved) {
    into.enables = saved.enables;
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) into.units[unit].enabled = saved.units[unit].enabled;
}

// Brings back which textures were bound and how the units apply them, along with the active unit;
// the textures themselves are not touched.
void restoreTextures(State& into, const State& saved) {
    into.activeUnit = saved.activeUnit;
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) {
        into.units[unit].bound = saved.units[unit].bound;
        into.units[unit].envMode = saved.units[unit].envMode;
        into.units[unit].envColor = saved.units[unit].envColor;
    }
}

void restoreCurrent(State& into, const State& saved) {
    into.color = saved.color;
    into.raster = saved.raster;
    for (int unit = 0; unit < TEXTURE_UNITS; ++unit) into.units[unit].texCoord = saved.units[unit].texCoord;
}

void restoreColorBuffer(State& into, const State& saved) {
    into.blendSource = saved.blendSource;
    into.blendDestination = saved.blendDestination;
    into.blendEquation = saved.blendEquation;
    into.clearColor = saved.clearColor;
    into.colorMask = saved.colorMask;
    // A capability missing from the map was not set before the push and takes its default:
    // blending and the alpha test off, dithering on. The count comes first because at() throws on
    // a missing key.
    into.enables[es3::BLEND] = saved.enables.count(es3::BLEND) && saved.enables.at(es3::BLEND);
    into.enables[es3::DITHER] = !saved.enables.count(es3::DITHER) || saved.enables.at(es3::DITHER);
    into.enables[legacy::ALPHA_TEST] = saved.enables.count(legacy::ALPHA_TEST) && saved.enables.at(legacy::ALPHA_TEST);
}

void restoreDepthBuffer(State& into, const State& saved) {
    into.depthFunc = saved.depthFunc;
    into.depthMask = saved.depthMask;
    into.clearDepth = saved.clearDepth;
    into.enables[es3::DEPTH_TEST] = saved.enables.count(es3::DEPTH_TEST) && saved.enables.at(es3::DEPTH_TEST);
}

// Changes the State alone; glPopAttrib sends it to the driver afterwards. Enables reached through
// two bits, such as blending by the enable and colour buffer groups, get the same saved value from
// both, so the order does not matter.
void restore(State& into, const State& saved, GLbitfield mask) {
    if (mask & GL_ENABLE_BIT) restoreEnables(into, saved);
    if (mask & GL_TEXTURE_BIT) restoreTextures(into, saved);
    if (mask & legacy::CURRENT_BIT) restoreCurrent(into, saved);
    if (mask & es3::COLOR_BUFFER_BIT) restoreColorBuffer(into, saved);
    if (mask & es3::DEPTH_BUFFER_BIT) restoreDepthBuffer(into, saved);
    if (mask & legacy::TRANSFORM_BIT) into.matrixMode = saved.matrixMode;
    if (mask & legacy::VIEWPORT_BIT) into.viewport = saved.viewport;
    if (mask & legacy::SCISSOR_BIT) into.scissor = saved.scissor;
    if (mask & legacy::LIST_BIT) into.listBase = saved.listBase;
    if (mask & legacy::LIGHTING_BIT) into.shadeModel = saved.shadeModel;
    if (mask & legacy::HINT_BIT) into.perspectiveHint = saved.perspectiveHint;
    if (mask & legacy::POLYGON_BIT) {
        into.cullFace = saved.cullFace;
        into.frontFace = saved.frontFace;
    }
}

}  // namespace

// Copies the whole state whatever the mask says; the mask is stored beside it and picks the groups
// at the pop. A full stack raises the error and stores nothing, leaving the earlier entries to be
// popped as before.
void glPushAttrib(GLbitfield mask) {
    if (compiled([=] { glPushAttrib(mask); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    if (context->attributeStack.size() >= ATTRIB_STACK_DEPTH) return raise(legacy::STACK_OVERFLOW);
    context->attributeStack.push_back({mask, context->state});
}

void glPopAttrib() {
    if (compiled([] { glPopAttrib(); })) return;
    Context* context = current();
    if (!context) return;
    if (context->insideBegin) return raise(GL_INVALID_OPERATION);
    if (context->attributeStack.empty()) return raise(legacy::STACK_UNDERFLOW);
    // Moved out before pop_back destroys the entry, as restore still reads from it.
    const SavedAttributes saved = std::move(context->attributeStack.back());
    context->attributeStack.pop_back();
    restore(context->state, saved.state, saved.mask);
    // Sent once, after all the named groups are back in place, so the driver gets the finished
    // state and not a half-restored one.
    sendDriverState(context->state);
}

}  // namespace fixed_function
