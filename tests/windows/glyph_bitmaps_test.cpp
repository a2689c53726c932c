// Under Wine: the glyph lists of the program's wglUseFontBitmapsA, which
// makes the empty glyphs' lists itself and leaves the others to opengl32.dll.
// Prints each case and exits 1 when one fails.
#include "platform/windows/opengl32.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

namespace real = platform::windows::opengl32;

const int width = 320;
const int height = 240;
const DWORD firstGlyph = 32;
const DWORD glyphCount = 96;
const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

HDC dc = nullptr;
int failures = 0;

void expect(bool holds, const char* what, long got = 0, long wanted = 0) {
    if (holds) return;
    ++failures;
    std::printf("  FAIL: %s (got %ld, expected %ld)\n", what, got, wanted);
}

GLenum drainErrors() {
    GLenum first = glGetError();
    while (glGetError() != GL_NO_ERROR) {
    }
    return first;
}

bool openContext() {
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "GlyphBitmapsTest";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(windowClass.lpszClassName, "glyph bitmaps", WS_POPUP, 0, 0, width, height, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    dc = GetDC(window);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.cColorBits = 32;
    if (!SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format)) return false;
    HGLRC context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context)) return false;
    HFONT font = CreateFontA(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Courier New");
    SelectObject(dc, font);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, width, 0, height, -1, 1);
    return drainErrors() == GL_NO_ERROR;
}

int advance(DWORD glyph) {
    GLYPHMETRICS metrics{};
    GetGlyphOutlineA(dc, glyph, GGO_BITMAP, &metrics, 0, nullptr, &identity);
    return metrics.gmCellIncX;
}

// How far a list moves the raster position, and how many pixels it lights.
struct ListEffect {
    int moved = 0;
    int lit = 0;
};

ListEffect runList(GLuint list) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 0);
    glRasterPos2i(40, 40);
    glCallList(list);
    GLint position[4] = {};
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, position);
    std::vector<GLubyte> pixels(std::size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ListEffect effect;
    effect.moved = position[0] - 40;
    for (std::size_t pixel = 0; pixel < pixels.size(); pixel += 4) effect.lit += pixels[pixel] != 0;
    return effect;
}

void theWholeRangeRaisesNoError() {
    const GLuint base = glGenLists(glyphCount);
    expect(wglUseFontBitmapsA(dc, firstGlyph, glyphCount, base) == TRUE, "wglUseFontBitmapsA answers TRUE");
    const GLenum error = drainErrors();
    expect(error == GL_NO_ERROR, "no GL error after the glyph lists are made", long(error), GL_NO_ERROR);
    glDeleteLists(base, glyphCount);
}

// The space and the glyphs after it each land in their own list: every list
// moves the raster position by its glyph's advance; only the space's and
// other empty glyphs' lists light nothing.
void everyListHoldsItsGlyph() {
    const GLuint base = glGenLists(glyphCount);
    wglUseFontBitmapsA(dc, firstGlyph, glyphCount, base);
    for (DWORD glyph = firstGlyph; glyph < firstGlyph + glyphCount; ++glyph) {
        const ListEffect effect = runList(base + glyph - firstGlyph);
        char what[64];
        std::snprintf(what, sizeof what, "glyph %lu moves the raster position by its advance", glyph);
        expect(effect.moved == advance(glyph), what, effect.moved, advance(glyph));
        std::snprintf(what, sizeof what, "glyph %lu lights pixels unless it is the space", glyph);
        if (glyph == ' ') expect(effect.lit == 0, what, effect.lit, 0);
        if (glyph > ' ' && glyph < 127) expect(effect.lit > 0, what, effect.lit, 1);
    }
    expect(drainErrors() == GL_NO_ERROR, "no GL error while the lists run");
    glDeleteLists(base, glyphCount);
}

// The mend takes nothing from the error queue: an error raised before the
// call is still the next one reported, and nothing is added.
void anEarlierErrorIsStillReported() {
    const GLuint base = glGenLists(glyphCount);
    glEnable(0x7FFF);
    wglUseFontBitmapsA(dc, firstGlyph, glyphCount, base);
    const GLenum first = glGetError();
    expect(first == GL_INVALID_ENUM, "the earlier GL_INVALID_ENUM comes first", long(first), GL_INVALID_ENUM);
    const GLenum next = glGetError();
    expect(next == GL_NO_ERROR, "and nothing after it", long(next), GL_NO_ERROR);
    glDeleteLists(base, glyphCount);
}

// Where opengl32.dll fails, the call fails as it does.
void failsWhereOpengl32Fails() {
    const GLuint base = glGenLists(glyphCount);
    const BOOL own = wglUseFontBitmapsA(nullptr, firstGlyph, glyphCount, base);
    const BOOL dlls = real::wglUseFontBitmapsA(nullptr, firstGlyph, glyphCount, base);
    expect(own == dlls, "with no device context the answer is opengl32.dll's", own, dlls);
    expect(own == FALSE, "which is FALSE", own, FALSE);
    drainErrors();
    glDeleteLists(base, glyphCount);
}

// The test prefix maps "Courier New" to Liberation Mono: every printable
// glyph has the same advance.
void courierNewIsMonospaced() {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    expect((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, "the font has a fixed pitch");
    for (DWORD glyph = firstGlyph + 1; glyph < 127; ++glyph) {
        if (advance(glyph) != advance(firstGlyph)) {
            expect(false, "every printable glyph advances as far as the space", advance(glyph), advance(firstGlyph));
            return;
        }
    }
}

struct Case {
    const char* name;
    void (*run)();
};

const Case cases[] = {
    {"the whole range raises no error", theWholeRangeRaisesNoError},
    {"every list holds its glyph", everyListHoldsItsGlyph},
    {"an earlier error is still reported", anEarlierErrorIsStillReported},
    {"fails where opengl32.dll fails", failsWhereOpengl32Fails},
    {"Courier New is monospaced", courierNewIsMonospaced},
};

}  // namespace

int main() {
    if (!openContext()) {
        std::printf("FAIL: no OpenGL context\n");
        return 1;
    }
    for (const Case& testCase : cases) {
        const int before = failures;
        testCase.run();
        std::printf("%s: %s\n", failures == before ? "ok  " : "FAIL", testCase.name);
    }
    return failures == 0 ? 0 : 1;
}
