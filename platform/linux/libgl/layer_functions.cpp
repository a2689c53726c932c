// The OpenGL functions the layer defines itself: the emulation's, with the
// emulation's hooks around libGL's call (emulation/interposed.h) and the
// layer's own steps: the test seams on the extension string, the limits and
// the error queue; the glyph replay; and the mends for Mesa's software
// rasterisers (the texture copy's), which Windows takes too (under Wine the
// driver is Mesa's) and the browser does not.
#include "emulation/interposed.h"
#include "emulation/named_functions.h"
#include "glyph_replay/glyph_replay.h"
#include "platform/linux/libgl/later_functions.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/seams/seams.h"

#include <sstream>
#include <string>

namespace {

struct LibGL : emulation::interposition::MesaSoftwareMends {
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    static ret name params { return realgl::name args; }
#include "emulation/interposed_functions.inc"
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION

    static bool answerInteger(GLenum pname, GLint* params) { return seams::limitOverridden(pname, params); }
    static GLenum pendingError() { return seams::takeInjectedGLError(); }
    static const GLubyte* shownExtensions(const GLubyte* names);

    static void primitiveBegun() { glyphReplay::primitiveBegun(); }
    static void primitiveEnded() { glyphReplay::primitiveEnded(); }
    static void listsChanged(GLuint first, GLsizei range) { glyphReplay::listsChanged(first, range); }
    static bool callLists(GLsizei n, GLenum type, const GLvoid* lists) {
        return glyphReplay::callLists(n, type, lists);
    }
};

// The names less those a test hides, one space between each two.
const GLubyte* LibGL::shownExtensions(const GLubyte* names) {
    std::istringstream all{std::string(reinterpret_cast<const char*>(names))};
    static std::string visible;
    visible.clear();
    std::string name;
    while (all >> name) {
        if (seams::extensionHidden(name.c_str())) continue;
        if (!visible.empty()) visible += ' ';
        visible += name;
    }
    return reinterpret_cast<const GLubyte*>(visible.c_str());
}

using Functions = emulation::interposition::Interposed<LibGL>;

}  // namespace

#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name params { return Functions::name args; }
#include "emulation/interposed_functions.inc"
#undef INTERPOSED_FUNCTION

namespace layerGL {

namespace {

// As on Windows, a program finds these only by name.
#define INTERPOSED_FUNCTION(ret, name, params, args)                                                                   \
    ret APIENTRY name params { return Functions::name args; }
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
#undef INTERPOSED_FUNCTION

}  // namespace

PROC laterFunction(const char* name) {
#define INTERPOSED_FUNCTION NAMED_FUNCTION_ROW
    static const emulation::NamedFunction functions[] = {
#include "emulation/later_whole_draws.inc"
#include "emulation/later_queries.inc"
    };
#undef INTERPOSED_FUNCTION
    return emulation::findNamed(functions, name);
}

}  // namespace layerGL
