#include "emulation/hooks.h"

#include "emulation/actions.h"
#include "emulation/context_registry.h"
#include "emulation/draw.h"
#include "emulation/driver.h"
#include "emulation/getters.h"

#include <utility>

namespace emulation {

namespace hooks {

namespace {

// The emulated context, unless the call comes between glBegin and glEnd,
// where the driver raises the error for its own part and the emulation keeps still.
ContextRecord* outsidePrimitive() {
    ContextRecord* context = registry::emulating();
    return context && !context->draw.insideBegin ? context : nullptr;
}

bool recordOnly(ContextRecord& context, ListOp::Kind kind, GLbitfield mask = 0) {
    ListOp op;
    op.kind = kind;
    op.mask = mask;
    return compileOnly(context, std::move(op));
}

template <typename T>
bool answer(GLenum pname, T* params) {
    ContextRecord* context = registry::emulating();
    return context && params && getState(*context, pname, params);
}

GLuint currentListBase() {
    GLint base = 0;
    driver::glGetIntegerv(GL_LIST_BASE, &base);
    return static_cast<GLuint>(base);
}

// Runs the driver's call of the lists, then the emulated ops they hold.
template <typename DriverCall>
void runLists(ContextRecord& context, const ListNames& called, bool relative, DriverCall driverCall) {
    if (context.compiling.active()) {
        ListOp op;
        op.kind = ListOp::CALL_LISTS;
        op.lists = called.stored();
        op.relative = relative;
        if (compileOnly(context, std::move(op))) {
            driverCall();
            return;
        }
    }
    const ListNames names = relative ? called.withBase(currentListBase()) : called;
    const bool bound = !context.compiling.active() && !context.draw.insideBegin && context.enabled &&
                       listsDraw(context, names) && bindForList(context);
    driverCall();
    if (bound) unbindAfterList(context);
    executeLists(context, names);
}

}  // namespace

const char* addedExtension() { return registry::emulating() ? "GL_NV_register_combiners" : nullptr; }

bool enable(GLenum cap, bool on) {
    if (cap != REGISTER_COMBINERS) return false;
    ContextRecord* context = registry::emulating();
    if (!context) return false;
    if (context->draw.insideBegin) {
        context->errors.raise(GL_INVALID_OPERATION);
        return true;
    }
    if (recordOnly(*context, on ? ListOp::ENABLE : ListOp::DISABLE)) return true;
    setEnabled(*context, on);
    return true;
}

bool isEnabled(GLenum cap, GLboolean* result) {
    if (cap != REGISTER_COMBINERS) return false;
    ContextRecord* context = registry::emulating();
    if (!context) return false;
    if (context->draw.insideBegin) {
        context->errors.raise(GL_INVALID_OPERATION);
        *result = GL_FALSE;
        return true;
    }
    *result = context->enabled ? GL_TRUE : GL_FALSE;
    return true;
}

bool get(GLenum pname, GLint* params) { return answer(pname, params); }
bool get(GLenum pname, GLfloat* params) { return answer(pname, params); }
bool get(GLenum pname, GLdouble* params) { return answer(pname, params); }
bool get(GLenum pname, GLboolean* params) { return answer(pname, params); }

GLenum takeError() {
    ContextRecord* context = registry::emulating();
    return context ? context->errors.take() : GL_NO_ERROR;
}

void pushAttrib(GLbitfield mask) {
    ContextRecord* context = outsidePrimitive();
    if (!context || recordOnly(*context, ListOp::PUSH_ATTRIB, mask)) return;
    pushAttributes(*context, mask);
}

void popAttrib() {
    ContextRecord* context = outsidePrimitive();
    if (!context || recordOnly(*context, ListOp::POP_ATTRIB)) return;
    popAttributes(*context);
}

void newList(GLuint list, GLenum mode) {
    if (ContextRecord* context = outsidePrimitive()) beginList(*context, list, mode);
}

void endList() {
    if (ContextRecord* context = outsidePrimitive()) emulation::endList(*context);
}

void deleteLists(GLuint list, GLsizei range) {
    if (ContextRecord* context = outsidePrimitive()) emulation::deleteLists(*context, list, range);
}

void begin() {
    if (ContextRecord* context = registry::emulating()) beginPrimitive(*context);
}

void end() {
    if (ContextRecord* context = registry::emulating()) endPrimitive(*context);
}

void callList(GLuint list, void(APIENTRY* driverCall)(GLuint)) {
    ContextRecord* context = registry::emulating();
    if (!context || (libraryEmpty(*context) && !context->compiling.active())) {
        driverCall(list);
        return;
    }
    runLists(*context, ListNames(1, GL_UNSIGNED_INT, &list), false, [&] { driverCall(list); });
}

void callLists(GLsizei n, GLenum type, const GLvoid* lists,
               void(APIENTRY* driverCall)(GLsizei, GLenum, const GLvoid*)) {
    ContextRecord* context = registry::emulating();
    if (!context || (libraryEmpty(*context) && !context->compiling.active())) {
        driverCall(n, type, lists);
        return;
    }
    runLists(*context, ListNames(n, type, lists), true, [&] { driverCall(n, type, lists); });
}

}  // namespace hooks

}  // namespace emulation
