// Display lists: each is the module's calls it holds, kept as commands and
// shared by the contexts that share lists.
#include "fixed_function/bitmaps.h"

namespace fixed_function {

namespace {

// Records calls between glNewList and glEndList as closures and replays them on glCallList and
// glCallLists. A finished list goes into the shared store as an unchanging vector; a list that is
// one bitmap and nothing else is also entered in the store's glyphs, which lets glCallLists draw a
// string of them in one go. Both maps have to change together, or a name would draw an old image.
void executeList(Context& context, GLuint list) {
    // Stops a list that calls itself; the call is dropped without an error.
    if (context.listDepth >= LIST_NESTING) return;
    const auto found = context.lists->lists.find(list);
    if (found == context.lists->lists.end() || !found->second) return;
    // This copy of the pointer keeps the commands alive if the store drops or replaces the list
    // meanwhile.
    const std::shared_ptr<const std::vector<Command>> commands = found->second;
    // A depth above 0 tells glBitmap and glDrawPixels that a list is calling, not the program.
    ++context.listDepth;
    for (const Command& command : *commands) command();
    --context.listDepth;
}

}  // namespace

GLuint glGenLists(GLsizei range) {
    Context* context = current();
    if (!context) return 0;
    if (range < 0) {
        raise(GL_INVALID_VALUE);
        return 0;
    }
    if (range == 0) return 0;
    auto& lists = context->lists->lists;
    GLuint first = 1;
    // name - first counts the free names found in a row. With range 3 and only name 2 taken, first
    // moves to 3 and the loop ends at 6, giving 3 to 5.
    for (GLuint name = 1; name - first < static_cast<GLuint>(range); ++name) {
        if (lists.count(name)) first = name + 1;
        // One more step would wrap to 0, which is no list name.
        if (name == 0xFFFFFFFFu) return 0;
    }
    // Empty lists reserve the names, so glIsList knows them and the next search passes over them.
    for (GLuint name = first; name < first + static_cast<GLuint>(range); ++name)
        lists[name] = std::make_shared<const std::vector<Command>>();
    return first;
}

void glNewList(GLuint list, GLenum mode) {
    Context* context = current();
    if (!context) return;
    if (list == 0) return raise(GL_INVALID_VALUE);
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) return raise(GL_INVALID_ENUM);
    if (context->compilingList || context->insideBegin) return raise(GL_INVALID_OPERATION);
    // A nonzero name is also the sign that recording is on. The old list of this name stays
    // callable until glEndList.
    context->compilingList = list;
    context->compilingMode = mode;
    context->compiled.clear();
    context->compiledGlyph.reset();
}

void glEndList() {
    Context* context = current();
    if (!context) return;
    if (!context->compilingList || context->listDepth > 0) return raise(GL_INVALID_OPERATION);
    // compiledGlyph is set when a bitmap came first; a size of 1 shows that nothing followed it.
    if (context->compiled.size() == 1 && context->compiledGlyph)
        context->lists->glyphs[context->compilingList] = *context->compiledGlyph;
    else
        context->lists->glyphs.erase(context->compilingList);
    context->lists->lists[context->compilingList] =
        std::make_shared<const std::vector<Command>>(std::move(context->compiled));
    context->compiled.clear();
    context->compiledGlyph.reset();
    context->compilingList = 0;
}

void glCallList(GLuint list) {
    if (compiled([=] { glCallList(list); })) return;
    if (Context* context = current()) executeList(*context, list);
}

void glCallLists(GLsizei n, const GLuint* names) {
    if (n < 0) return raise(GL_INVALID_VALUE);
    // The recorded command outlives the caller's array, so it needs its own copy.
    const std::vector<GLuint> kept(names, names + n);
    if (compiled([=] { glCallLists(static_cast<GLsizei>(kept.size()), kept.data()); })) return;
    Context* context = current();
    if (!context) return;
    // Runs of glyph lists are drawn together; any other list between them
    // ends a run.
    std::vector<const Bitmap*> run;
    const auto drawRun = [&] {
        if (!run.empty()) drawBitmaps(*context, run.data(), run.size());
        run.clear();
    };
    const std::shared_ptr<ListStore> store = context->lists;
    for (GLuint name : kept) {
        // Read anew for each name, as a list run here may change the base. Base 1000 and name 65
        // call list 1065.
        const GLuint list = context->state.listBase + name;
        const auto glyph = store->glyphs.find(list);
        if (glyph != store->glyphs.end() && context->listDepth < LIST_NESTING) {
            run.push_back(&glyph->second);
            continue;
        }
        // The waiting glyphs come first in drawing order, and their pointers into the store must
        // not be held while commands run.
        drawRun();
        executeList(*context, list);
    }
    drawRun();
}

void glListBase(GLuint base) {
    if (compiled([=] { glListBase(base); })) return;
    if (Context* context = current()) context->state.listBase = base;
}

void glDeleteLists(GLuint list, GLsizei range) {
    Context* context = current();
    if (!context) return;
    if (range < 0) return raise(GL_INVALID_VALUE);
    for (GLsizei i = 0; i < range; ++i) {
        context->lists->lists.erase(list + static_cast<GLuint>(i));
        context->lists->glyphs.erase(list + static_cast<GLuint>(i));
    }
}

GLboolean glIsList(GLuint list) {
    Context* context = current();
    return context && context->lists->lists.count(list) ? 1 : 0;
}

}  // namespace fixed_function
