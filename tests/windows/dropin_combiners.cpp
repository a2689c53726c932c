// An old Windows program of the kind the drop-in opengl32.dll is for, written
// against opengl32 and the extensions' texts alone: it looks for
// GL_NV_register_combiners and GL_NV_register_combiners2, takes their 15
// functions from wglGetProcAddress, draws a quad through one general
// combiner, then again with a per-stage constant colour, and prints the
// pixels.
//
// Prints "absent" when the extension is not offered, otherwise
// "pixel R G B", a line for each font call that made again a list which held
// a combiner command ("wglUseFontBitmapsW pixel R G B", ...), and
// "stage pixel R G B" (or what failed). Exit code 0 for either answer, 1 on a
// failure.
#include <windows.h>
#include <GL/gl.h>

#include "dropin_window.h"

#include <cstdio>
#include <cstring>

namespace {

const GLenum kRegisterCombiners = 0x8522, kNumGeneralCombiners = 0x854E, kMaxGeneralCombiners = 0x854D;
const GLenum kConstantColor0 = 0x852A, kConstantColor1 = 0x852B, kPrimaryColor = 0x852C, kSpare0 = 0x852E;
const GLenum kCombiner0 = 0x8550, kVariableA = 0x8523, kVariableB = 0x8524, kVariableC = 0x8525, kVariableD = 0x8526,
             kVariableG = 0x8529;
const GLenum kUnsignedIdentity = 0x8536, kUnsignedInvert = 0x8537, kDiscard = 0x8530, kNone = 0, kZero = 0;
const GLenum kPerStageConstants = 0x8535;

const char* const kFunctions[] = {"glCombinerParameterfvNV",
                                  "glCombinerParameterfNV",
                                  "glCombinerParameterivNV",
                                  "glCombinerParameteriNV",
                                  "glCombinerInputNV",
                                  "glCombinerOutputNV",
                                  "glFinalCombinerInputNV",
                                  "glGetCombinerInputParameterfvNV",
                                  "glGetCombinerInputParameterivNV",
                                  "glGetCombinerOutputParameterfvNV",
                                  "glGetCombinerOutputParameterivNV",
                                  "glGetFinalCombinerInputParameterfvNV",
                                  "glGetFinalCombinerInputParameterivNV",
                                  "glCombinerStageParameterfvNV",
                                  "glGetCombinerStageParameterfvNV"};

typedef void(APIENTRY* ParameterfvNV)(GLenum, const GLfloat*);
typedef void(APIENTRY* ParameteriNV)(GLenum, GLint);
typedef void(APIENTRY* InputNV)(GLenum, GLenum, GLenum, GLenum, GLenum, GLenum);
typedef void(APIENTRY* OutputNV)(GLenum, GLenum, GLenum, GLenum, GLenum, GLenum, GLenum, GLboolean, GLboolean,
                                 GLboolean);
typedef void(APIENTRY* FinalInputNV)(GLenum, GLenum, GLenum, GLenum);
typedef void(APIENTRY* StageParameterfvNV)(GLenum, GLenum, const GLfloat*);

struct Combiners {
    ParameterfvNV parameterfv;
    ParameteriNV parameteri;
    InputNV input;
    OutputNV output;
    FinalInputNV finalInput;
    StageParameterfvNV stageParameterfv;
};

template <typename Function>
bool find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
    if (!function) std::printf("wglGetProcAddress(\"%s\") answered null\n", name);
    return function != nullptr;
}

bool findCombiners(Combiners& nv) {
    for (const char* name : kFunctions) {
        PROC function = nullptr;
        if (!find(function, name)) return false;
    }
    return find(nv.parameterfv, "glCombinerParameterfvNV") && find(nv.parameteri, "glCombinerParameteriNV") &&
           find(nv.input, "glCombinerInputNV") && find(nv.output, "glCombinerOutputNV") &&
           find(nv.finalInput, "glFinalCombinerInputNV") && find(nv.stageParameterfv, "glCombinerStageParameterfvNV");
}

bool offered(const char* name) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const size_t length = std::strlen(name);
    for (const char* at = extensions; at && (at = std::strstr(at, name)); at += length)
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// spare0.rgb = constant0 * primary + constant1 * (1 - 0); final: rgb = spare0,
// alpha = primary alpha. With the colours below: (0.6, 0.55, 0.4, 0.8).
void setUp(const Combiners& nv) {
    const GLfloat constant0[] = {0.5f, 0.25f, 0.75f, 1.0f}, constant1[] = {0.2f, 0.4f, 0.1f, 1.0f};
    nv.parameterfv(kConstantColor0, constant0);
    nv.parameterfv(kConstantColor1, constant1);
    nv.parameteri(kNumGeneralCombiners, 1);
    nv.input(kCombiner0, GL_RGB, kVariableA, kConstantColor0, kUnsignedIdentity, GL_RGB);
    nv.input(kCombiner0, GL_RGB, kVariableB, kPrimaryColor, kUnsignedIdentity, GL_RGB);
    nv.input(kCombiner0, GL_RGB, kVariableC, kConstantColor1, kUnsignedIdentity, GL_RGB);
    nv.input(kCombiner0, GL_RGB, kVariableD, kZero, kUnsignedInvert, GL_RGB);
    nv.output(kCombiner0, GL_RGB, kDiscard, kDiscard, kSpare0, kNone, kNone, GL_FALSE, GL_FALSE, GL_FALSE);
    nv.finalInput(kVariableA, kZero, kUnsignedIdentity, GL_RGB);
    nv.finalInput(kVariableB, kZero, kUnsignedIdentity, GL_RGB);
    nv.finalInput(kVariableC, kZero, kUnsignedIdentity, GL_RGB);
    nv.finalInput(kVariableD, kSpare0, kUnsignedIdentity, GL_RGB);
    nv.finalInput(kVariableG, kPrimaryColor, kUnsignedIdentity, GL_ALPHA);
    glEnable(kRegisterCombiners);
}

HDC openWindow() {
    HDC dc = openDropinWindow("combiners", 32, 0);
    SelectObject(dc, CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Courier New"));
    return dc;
}

bool drawQuad(const char* label) {
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(0.8f, 0.6f, 0.4f, 0.8f);
    glRectf(-1, -1, 1, 1);
    GLubyte pixel[4] = {};
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    if (GLenum error = glGetError()) return std::printf("GL error 0x%X\n", error), false;
    std::printf("%s %d %d %d\n", label, pixel[0], pixel[1], pixel[2]);
    return true;
}

typedef BOOL(WINAPI* RemakeList)(HDC, GLuint);

BOOL WINAPI bitmapsW(HDC dc, GLuint list) { return wglUseFontBitmapsW(dc, L'a', 1, list); }
BOOL WINAPI outlinesA(HDC dc, GLuint list) {
    return wglUseFontOutlinesA(dc, 'a', 1, list, 0, 0, WGL_FONT_POLYGONS, nullptr);
}
BOOL WINAPI outlinesW(HDC dc, GLuint list) {
    return wglUseFontOutlinesW(dc, L'a', 1, list, 0, 0, WGL_FONT_POLYGONS, nullptr);
}

// A list that held a combiner command (constant colour 0 white), made again
// by a font call of opengl32's: calling it runs the glyph alone, so the quad
// drawn after it is the first one's pixel.
bool listsMadeAgain(HDC dc, const Combiners& nv) {
    const struct {
        const char* label;
        RemakeList remake;
    } calls[] = {{"wglUseFontBitmapsW pixel", bitmapsW},
                 {"wglUseFontOutlinesA pixel", outlinesA},
                 {"wglUseFontOutlinesW pixel", outlinesW}};
    const GLfloat white[] = {1, 1, 1, 1};
    for (const auto& call : calls) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        nv.parameterfv(kConstantColor0, white);
        glEndList();
        if (!call.remake(dc, list)) return std::printf("%s: the font call failed\n", call.label), false;
        glRasterPos2f(-0.9f, -0.9f);
        glPushMatrix();  // an outline glyph's list moves the origin by its advance
        glCallList(list);
        glPopMatrix();
        glDeleteLists(list, 1);
        if (!drawQuad(call.label)) return false;
    }
    return true;
}

// Then with per-stage constants: stage 0's own constant colours, (0.25, 0.5,
// 0.5) and its initial (0, 0, 0, 0), in place of the global ones, give
// (0.2, 0.3, 0.2).
int draw(HDC dc, const Combiners& nv) {
    GLint stages = 0;
    glGetIntegerv(kMaxGeneralCombiners, &stages);
    if (stages < 2) return std::printf("GL_MAX_GENERAL_COMBINERS_NV is %d\n", stages), 1;
    if (!offered("GL_NV_register_combiners2")) return std::printf("GL_NV_register_combiners2 absent\n"), 1;
    setUp(nv);
    if (!drawQuad("pixel") || !listsMadeAgain(dc, nv)) return 1;
    const GLfloat stageConstant[] = {0.25f, 0.5f, 0.5f, 1.0f};
    nv.stageParameterfv(kCombiner0, kConstantColor0, stageConstant);
    glEnable(kPerStageConstants);
    return drawQuad("stage pixel") ? 0 : 1;
}

}  // namespace

int main() {
    HDC dc = openWindow();
    HGLRC context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context)) return std::printf("no OpenGL context\n"), 1;
    Combiners nv = {};
    int result = 0;
    if (!offered("GL_NV_register_combiners"))
        std::printf("absent\n");
    else
        result = findCombiners(nv) ? draw(dc, nv) : 1;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    std::fflush(stdout);
    return result;
}
