/*
 * Decides for the OpenGL calls a platform passes in whether the emulation handles them, records
 * them in the display list being compiled, or leaves them to the driver. The hooks work on the
 * context that registry::emulating() gives and stand aside when it is null. They steer by its
 * record: compiling tells whether a list is open, draw.insideBegin whether a primitive is, and
 * errors keeps what takeError later hands out. The list calls receive the driver's function as an
 * argument, because they may run the lists op by op in its place.
 */
#include "emulation/hooks.h"

#include "emulation/actions.h"
#include "emulation/context_registry.h"
#include "emulation/draw.h"
#include "emulation/driver.h"
#include "emulation/error_trace.h"
#include "emulation/getters.h"
#include "emulation/list_execution.h"

#include <string>
#include <type_traits>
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

// True means the call was only recorded and the caller must not carry it out. False leaves the
// execution to the caller, as outside a list or under GL_COMPILE_AND_EXECUTE.
bool recordOnly(ContextRecord& context, ListOp::Kind kind, GLbitfield mask = 0, GLenum cap = 0) {
    ListOp op;
    op.kind = kind;
    op.mask = mask;
    op.cap = cap;
    return compileOnly(context, std::move(op));
}

// While a list is compiled the driver may be compiling a segment of it,
// whose name is not the one the application gave.
template <typename T>
bool listIndex(const ContextRecord& context, GLenum pname, T* params) {
    if (pname != GL_LIST_INDEX || !context.compiling.active()) return false;
    // A plain cast to GLboolean keeps only the low byte, so list 256 would read as false. A list
    // being compiled has a nonzero name, hence GL_TRUE.
    if constexpr (std::is_same_v<T, GLboolean>) {
        *params = GL_TRUE;
    } else {
        *params = static_cast<T>(context.compiling.list);
    }
    return true;
}

const char* const addedExtensions[] = {"GL_NV_register_combiners", "GL_NV_register_combiners2"};
// Must match the number of names above: it is added to the driver's count and bounds the index
// into the array.
constexpr GLint ADDED_EXTENSIONS = 2;

// The driver's count of extensions (OpenGL 3.0 on) with the emulation's two.
template <typename T>
bool extensionCount(const ContextRecord& context, GLenum pname, T* params) {
    // A version of 30 means OpenGL 3.0, which introduced this name; an older context leaves the
    // query to the driver.
    if (pname != NUM_EXTENSIONS || context.version < 30) return false;
    GLint count = 0;
    driver::glGetIntegerv(NUM_EXTENSIONS, &count);
    // As with the list index, a cast could wrap to zero: 254 driver names and these two make 256.
    if constexpr (std::is_same_v<T, GLboolean>) {
        *params = GL_TRUE;
    } else {
        *params = static_cast<T>(count + ADDED_EXTENSIONS);
    }
    return true;
}

// The first of the three sources that knows the name answers. On false the caller asks the driver,
// which therefore also receives calls with a null params.
template <typename T>
bool answer(GLenum pname, T* params) {
    ContextRecord* context = registry::emulating();
    return context && params &&
           (listIndex(*context, pname, params) || extensionCount(*context, pname, params) ||
            getState(*context, pname, params));
}

// A call compiled into a list ends its segment, so that the lists it calls
// run in their place; under GL_COMPILE_AND_EXECUTE they also run now. The
// driver cannot end a list between glBegin and glEnd: there it compiles the
// call itself.
template <typename DriverCall>
void compileCall(ContextRecord& context, const ListNames& called, bool relative, DriverCall driverCall) {
    // insideBegin is tested first, so that closing the segment is not even tried within a
    // primitive.
    if (context.draw.insideBegin || !closeSegment(context)) {
        driverCall();
        return;
    }
    ListOp op;
    op.kind = ListOp::CALL_LISTS;
    op.lists = called.stored();
    // Recorded rather than resolved, because OpenGL adds the list base in force when the list
    // runs, not the one in force while it is compiled.
    op.relative = relative;
    if (!compileOnly(context, std::move(op))) {
        executeLists(context, relative ? called.withBase(currentListBase()) : called);
    }
    // Comes after the lists have run; with a segment already open, the driver would compile their
    // commands into it as well.
    openSegment(context);
}

// Lists the emulation keeps run op by op; the others go to the driver whole.
template <typename DriverCall>
void runLists(ContextRecord& context, const ListNames& called, bool relative, DriverCall driverCall) {
    if (context.compiling.active()) {
        compileCall(context, called, relative, driverCall);
        return;
    }
    const ListNames names = relative ? called.withBase(currentListBase()) : called;
    // The names go one way as a whole, which preserves the order they were called in.
    if (anyKept(context, names)) {
        executeLists(context, names);
    } else {
        // The driver gets the application's own arguments and adds the list base itself, so the
        // names resolved above must not be handed to it.
        driverCall();
    }
}

}  // namespace

const GLubyte* withAddedExtension(const GLubyte* driverNames) {
    if (!registry::emulating()) return driverNames;
    // Static so that the returned pointer outlives the function; the next call overwrites the
    // text.
    static std::string names;
    names = reinterpret_cast<const char*>(driverNames);
    // Without a separator the driver's last name and the first added one would read as a single
    // word.
    if (!names.empty() && names.back() != ' ') names += ' ';
    names += std::string(addedExtensions[0]) + " " + addedExtensions[1];
    return reinterpret_cast<const GLubyte*>(names.c_str());
}

const GLubyte* addedExtensionAt(GLenum name, GLuint index) {
    const ContextRecord* context = registry::emulating();
    if (name != GL_EXTENSIONS || !context || context->version < 30) return nullptr;
    GLint count = 0;
    driver::glGetIntegerv(NUM_EXTENSIONS, &count);
    // With 300 driver names, index 300 gives the first added name, 301 the second, and 299 or 302
    // null. A negative count is refused first, since the cast would turn it into a huge number.
    if (count < 0 || index < static_cast<GLuint>(count) || index >= static_cast<GLuint>(count + ADDED_EXTENSIONS))
        return nullptr;
    return reinterpret_cast<const GLubyte*>(addedExtensions[index - static_cast<GLuint>(count)]);
}

bool enable(GLenum cap, bool on) {
    if (cap == GL_TEXTURE_1D || cap == GL_TEXTURE_2D || cap == TEXTURE_RECTANGLE || cap == TEXTURE_3D ||
        cap == TEXTURE_CUBE_MAP || cap == GL_FOG) {
        ContextRecord* context = registry::emulating();
        // The driver still executes the enable, hence the false below, but a list being compiled
        // must know that the conditions of its later draws may differ.
        if (context && context->compiling.active()) noteConditionsChanged(*context);
        return false;
    }
    if (cap != REGISTER_COMBINERS && cap != PER_STAGE_CONSTANTS) return false;
    ContextRecord* context = registry::emulating();
    if (!context) return false;
    // Precedes the glBegin test, because a call that is only compiled raises no error now.
    if (recordOnly(*context, on ? ListOp::ENABLE : ListOp::DISABLE, 0, cap)) return true;
    // Returning true keeps the call from the driver, so the error for a call within a primitive
    // has to be raised here.
    if (context->draw.insideBegin) {
        const std::string call =
            errorTrace::describe(on ? "glEnable" : "glDisable", {{"cap", errorTrace::Argument::ENUM, double(cap)}});
        errorTrace::CallScope scope(call);
        context->errors.raise(GL_INVALID_OPERATION);
        return true;
    }
    setEnabled(*context, cap, on);
    return true;
}

// Has no recording step, unlike enable: OpenGL answers queries at once even while a list is being
// compiled.
bool isEnabled(GLenum cap, GLboolean* result) {
    if (cap != REGISTER_COMBINERS && cap != PER_STAGE_CONSTANTS) return false;
    ContextRecord* context = registry::emulating();
    if (!context) return false;
    if (context->draw.insideBegin) {
        const std::string call =
            errorTrace::describe("glIsEnabled", {{"cap", errorTrace::Argument::ENUM, double(cap)}});
        errorTrace::CallScope scope(call);
        context->errors.raise(GL_INVALID_OPERATION);
        *result = GL_FALSE;
        return true;
    }
    const bool enabled = cap == REGISTER_COMBINERS ? context->enabled : context->state.perStageConstants;
    *result = enabled ? GL_TRUE : GL_FALSE;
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

// Compiled even between glBegin and glEnd, where executing them is the driver's error.
void pushAttrib(GLbitfield mask) {
    ContextRecord* context = registry::emulating();
    // The order of the tests matters: recordOnly does the recording, so testing insideBegin before
    // it would lose a call compiled within a primitive.
    if (!context || recordOnly(*context, ListOp::PUSH_ATTRIB, mask) || context->draw.insideBegin) return;
    pushAttributes(*context, mask);
}

void popAttrib() {
    ContextRecord* context = registry::emulating();
    if (!context || recordOnly(*context, ListOp::POP_ATTRIB) || context->draw.insideBegin) return;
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
    // Looks the context up directly, since outsidePrimitive would give null for the very primitive
    // that is ending.
    if (ContextRecord* context = registry::emulating()) endPrimitive(*context);
}

void drawBegin() {
    if (ContextRecord* context = registry::emulating()) beginWholeDraw(*context);
}

void drawEnd() {
    if (ContextRecord* context = registry::emulating()) endWholeDraw(*context);
}

void callList(GLuint list, void (*driverCall)(GLuint)) {
    ContextRecord* context = registry::emulating();
    // With no kept list and none being compiled there is nothing to replace, so the driver runs
    // the call without a description being built.
    if (!context || (libraryEmpty(*context) && !context->compiling.active())) {
        driverCall(list);
        return;
    }
    const std::string call = errorTrace::describe("glCallList", {{"list", errorTrace::Argument::INT, double(list)}});
    errorTrace::CallScope scope(call);
    // Passed on as an array of one name, with relative false because glCallList ignores the list
    // base.
    runLists(*context, ListNames(1, GL_UNSIGNED_INT, &list), false, [&] { driverCall(list); });
}

void callLists(GLsizei n, GLenum type, const GLvoid* lists, void (*driverCall)(GLsizei, GLenum, const GLvoid*)) {
    ContextRecord* context = registry::emulating();
    if (!context || (libraryEmpty(*context) && !context->compiling.active())) {
        driverCall(n, type, lists);
        return;
    }
    const std::string call = errorTrace::describe("glCallLists", {{"n", errorTrace::Argument::INT, double(n)},
                                                                  {"type", errorTrace::Argument::ENUM, double(type)}});
    errorTrace::CallScope scope(call);
    // Relative, as glCallLists adds the list base to each name: with a base of 100, names 1 and 2
    // call lists 101 and 102.
    runLists(*context, ListNames(n, type, lists), true, [&] { driverCall(n, type, lists); });
}

}  // namespace hooks

}  // namespace emulation
