#include "emulation/texture_copy.h"

#include "emulation/driver.h"
#include "emulation/tokens.h"

#include <cstring>
#include <unordered_map>

namespace emulation {

namespace textureCopy {

namespace {

// What the mend keeps for one context: whether its renderer takes the mend,
// and the 1 x 1 texture it copies into, 0 until needed.
struct MendRecord {
    enum class Decision { unknown, taken, declined };
    Decision decision = Decision::unknown;
    GLuint sink = 0;
};

struct Contexts {
    std::unordered_map<HGLRC, MendRecord> records;
    HGLRC current = nullptr;
};

Contexts& contexts() {
    static Contexts known;
    return known;
}

// The driver's entry points the copy uses, looked up once.
struct Calls {
    void(APIENTRY* copyTexSubImage2D)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei);
    void(APIENTRY* copyTexImage2D)(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint);
    void(APIENTRY* getFloatv)(GLenum, GLfloat*);
    void(APIENTRY* pixelTransferf)(GLenum, GLfloat);
    void(APIENTRY* getTexLevelParameteriv)(GLenum, GLint, GLenum, GLint*);
    void(APIENTRY* genTextures)(GLsizei, GLuint*);
    void(APIENTRY* bindTexture)(GLenum, GLuint);
    // takesTheMend() declines when an entry point is missing, so the code past that check calls
    // these pointers without testing them.
    bool complete() const {
        return copyTexSubImage2D && copyTexImage2D && getFloatv && pixelTransferf && getTexLevelParameteriv &&
               genTextures && bindTexture;
    }
};

// The function type is deduced from the field passed in, so each pointer takes the signature
// declared in Calls.
template <typename Function>
void lookUp(Function& function, const char* name) {
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(driver::procAddress(name)));
}

const Calls& calls() {
    // The static is filled on the first call and kept for the whole process, shared by all
    // contexts. takesTheMend() tests the renderer first, so on another renderer nothing is looked
    // up.
    static const Calls found = [] {
        Calls looked{};
        lookUp(looked.copyTexSubImage2D, "glCopyTexSubImage2D");
        lookUp(looked.copyTexImage2D, "glCopyTexImage2D");
        lookUp(looked.getFloatv, "glGetFloatv");
        lookUp(looked.pixelTransferf, "glPixelTransferf");
        lookUp(looked.getTexLevelParameteriv, "glGetTexLevelParameteriv");
        lookUp(looked.genTextures, "glGenTextures");
        lookUp(looked.bindTexture, "glBindTexture");
        return looked;
    }();
    return found;
}

GLint integer(GLenum pname) {
    // Starting from 0 gives a defined result even if the query fails and writes nothing.
    GLint value = 0;
    driver::glGetIntegerv(pname, &value);
    return value;
}

bool softwareMesa() {
    const GLubyte* name = driver::glGetString(GL_RENDERER);
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    return std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe");
}

// Asked once per context, on its first copy.
bool takesTheMend(MendRecord& mend) {
    if (mend.decision == MendRecord::Decision::unknown) {
        const bool takes = softwareMesa() && calls().complete();
        mend.decision = takes ? MendRecord::Decision::taken : MendRecord::Decision::declined;
    }
    return mend.decision == MendRecord::Decision::taken;
}

// Outside list compilation, where the calls would be recorded instead.
bool executing() { return integer(GL_LIST_INDEX) == 0; }

GLint levelParameter(GLenum target, GLint level, GLenum pname) {
    GLint value = 0;
    calls().getTexLevelParameteriv(target, level, pname, &value);
    return value;
}

bool keepsOnlyAlpha(GLenum target, GLint level) {
    if (target != GL_TEXTURE_2D) return false;
    const GLint format = levelParameter(target, level, GL_TEXTURE_INTERNAL_FORMAT);
    return format == GL_ALPHA || format == GL_ALPHA4 || format == GL_ALPHA8 || format == GL_ALPHA12 ||
           format == GL_ALPHA16;
}

// A copy the driver turns away is left to it whole, so that it still copies
// nothing and reports its error once.
bool fitsTheLevel(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height) {
    return xoffset >= 0 && yoffset >= 0 && width >= 0 && height >= 0 &&
           xoffset + width <= levelParameter(target, level, GL_TEXTURE_WIDTH) &&
           yoffset + height <= levelParameter(target, level, GL_TEXTURE_HEIGHT);
}

// The caller's red bias, raised by a half for the copy and put back after.
class CopyWithoutDrawing {
public:
    CopyWithoutDrawing() {
        calls().getFloatv(GL_RED_BIAS, &callersBias);
        calls().pixelTransferf(GL_RED_BIAS, callersBias + 0.5f);
    }
    ~CopyWithoutDrawing() { calls().pixelTransferf(GL_RED_BIAS, callersBias); }
    CopyWithoutDrawing(const CopyWithoutDrawing&) = delete;
    CopyWithoutDrawing& operator=(const CopyWithoutDrawing&) = delete;

private:
    GLfloat callersBias = 0;
};

void copyByRows(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width,
                GLsizei height) {
    // Source and destination rows advance together, so a 64 x 32 copy becomes 32 calls of 64 x 1.
    // A height of 0 makes no call.
    for (GLsizei row = 0; row < height; ++row)
        calls().copyTexSubImage2D(target, level, xoffset, yoffset + row, x, y + row, width, 1);
}

void copyOneTexel(MendRecord& mend, GLint x, GLint y) {
    if (mend.sink == 0) {
        calls().genTextures(1, &mend.sink);
        calls().bindTexture(GL_TEXTURE_2D, mend.sink);
        calls().copyTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, x, y, 1, 1, 0);
        return;
    }
    calls().bindTexture(GL_TEXTURE_2D, mend.sink);
    calls().copyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, 1, 1);
}

// After a copy in the current context, unless a list is being compiled.
void copied(MendRecord& mend, GLint x, GLint y, GLsizei width, GLsizei height, bool listCompiling) {
    if (width <= 0 || height <= 0 || listCompiling) return;
    const GLint bound = integer(GL_TEXTURE_BINDING_2D);
    copyOneTexel(mend, x, y);
    calls().bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

}  // namespace

void madeCurrent(HGLRC context) { contexts().current = context; }

void destroyed(HGLRC context) {
    Contexts& known = contexts();
    known.records.erase(context);
    if (known.current == context) known.current = nullptr;
}

bool copy(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height) {
    Contexts& known = contexts();
    if (!known.current) return false;
    MendRecord& mend = known.records[known.current];
    if (!takesTheMend(mend)) return false;
    const bool listCompiling = !executing();
    if (listCompiling || !keepsOnlyAlpha(target, level) ||
        !fitsTheLevel(target, level, xoffset, yoffset, width, height)) {
        calls().copyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
        copied(mend, x, y, width, height, listCompiling);
        return true;
    }
    // The texel too is copied under the bias: drawn, it would compile the
    // blit the rows avoid.
    CopyWithoutDrawing withoutDrawing;
    copyByRows(target, level, xoffset, yoffset, x, y, width, height);
    copied(mend, x, y, width, height, false);
    return true;
}

}  // namespace textureCopy

}  // namespace emulation
