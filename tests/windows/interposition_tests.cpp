// Under Wine: the program's own OpenGL and WGL functions over opengl32.dll.
// The glyph lists of its wglUseFontBitmapsA, which makes the empty glyphs'
// lists itself and leaves the others to opengl32.dll; the register-combiner
// emulation where the driver lacks the extension, depth textures included;
// the pbuffer formats its wglChoosePixelFormatARB prefers, and those it
// leaves to the driver; the glyph text of a glCallLists drawn as one batch,
// with the pixels of opengl32.dll's own lists. Prints each case and exits 1
// when one fails.
#include "platform/windows/opengl32.h"
#include "platform/windows/pixel_format_choice.h"

#include "gl/extension_api.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

namespace real = platform::windows::opengl32;

const int width = 320;
const int height = 240;
const DWORD firstGlyph = 32;
const DWORD glyphCount = 96;
const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

HDC dc = nullptr;
HGLRC context = nullptr;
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
    context = wglCreateContext(dc);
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

// Mesa lacks NV_register_combiners: the emulation offers it, and its entry
// points, while a context is current, and nothing without one.
void theEmulationStandsInForTheDriver() {
    const auto* driverExtensions = reinterpret_cast<const char*>(real::glGetString(GL_EXTENSIONS));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    expect(driverExtensions && !std::strstr(driverExtensions, "GL_NV_register_combiners"),
           "the driver lacks GL_NV_register_combiners");
    expect(extensions && std::strstr(extensions, "GL_NV_register_combiners"),
           "GL_EXTENSIONS offers GL_NV_register_combiners");
    expect(wglGetProcAddress("glCombinerParameteriNV") != nullptr, "wglGetProcAddress has glCombinerParameteriNV");
    expect(wglGetProcAddress("glCreateShader") != nullptr, "and still the driver's glCreateShader");
    glEnable(GL_REGISTER_COMBINERS_NV);
    expect(glIsEnabled(GL_REGISTER_COMBINERS_NV) == GL_TRUE, "the combiners can be enabled");
    glDisable(GL_REGISTER_COMBINERS_NV);
    expect(drainErrors() == GL_NO_ERROR, "without a GL error");
    wglMakeCurrent(nullptr, nullptr);
    expect(wglGetProcAddress("glCombinerParameteriNV") == nullptr, "no context current: no entry point");
    wglMakeCurrent(dc, context);
}

template <typename Function>
Function loaded(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// The array draws, the rectangles and the later draws wglGetProcAddress
// hands out go through the combiners: the final combiner shows constant
// colour 0 (RGB = D = cc0, alpha = G = cc0's alpha, A = 0).
void everyDrawGoesThroughTheCombiners() {
    const auto combinerParameterfv = loaded<PFNGLCOMBINERPARAMETERFVNVPROC>("glCombinerParameterfvNV");
    const auto finalCombinerInput = loaded<PFNGLFINALCOMBINERINPUTNVPROC>("glFinalCombinerInputNV");
    using DrawRangeElements = void(APIENTRY*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const GLvoid*);
    const auto drawRangeElements = loaded<DrawRangeElements>("glDrawRangeElements");
    expect(drawRangeElements &&
               wglGetProcAddress("glDrawRangeElements") != real::wglGetProcAddress("glDrawRangeElements"),
           "glDrawRangeElements is the program's own");
    if (!combinerParameterfv || !finalCombinerInput || !drawRangeElements) return;
    const GLfloat colour[] = {0.2f, 0.4f, 0.6f, 1.0f};
    combinerParameterfv(GL_CONSTANT_COLOR0_NV, colour);
    finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    finalCombinerInput(GL_VARIABLE_D_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    finalCombinerInput(GL_VARIABLE_G_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    // The context's projection is in pixels.
    static const GLfloat corners[] = {0, 0, width, 0, width, height, 0, height};
    static const GLuint indices[] = {0, 1, 2, 3};
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int draw = 0; draw < 3; ++draw) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_REGISTER_COMBINERS_NV);
        if (draw == 0) glRecti(0, 0, width, height);
        if (draw == 1) glDrawArrays(GL_QUADS, 0, 4);
        if (draw == 2) drawRangeElements(GL_QUADS, 0, 3, 4, GL_UNSIGNED_INT, indices);
        glDisable(GL_REGISTER_COMBINERS_NV);
        GLubyte pixel[4] = {};
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const long packed = (long{pixel[0]} << 16) | (long{pixel[1]} << 8) | pixel[2];
        expect(packed == ((51L << 16) | (102L << 8) | 153L) && pixel[3] == 255, "the pixel is constant colour 0",
               packed, (51L << 16) | (102L << 8) | 153L);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    expect(drainErrors() == GL_NO_ERROR, "without a GL error");
}

// A depth texture in texture 0's register: its depth in alpha alone without
// a comparison, the comparison's result in all four with one (ARB_shadow).
// The emulation tells the two apart only through the driver's texture queries.
const GLenum textureCompareMode = 0x884C;
const GLenum textureCompareFunc = 0x884D;
const GLint compareRToTexture = 0x884E;

// The red of the drawn pixel: texture 0's RGB, or its alpha (the window
// may keep no alpha of its own).
int depthTexelDrawn(GLint compareMode, GLfloat r, GLenum portion) {
    const auto finalCombinerInput = loaded<PFNGLFINALCOMBINERINPUTNVPROC>("glFinalCombinerInputNV");
    finalCombinerInput(GL_VARIABLE_D_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, portion);
    glTexParameteri(GL_TEXTURE_2D, textureCompareMode, compareMode);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glTexCoord3f(0.5f, 0.5f, r);
    glRecti(0, 0, width, height);
    glDisable(GL_REGISTER_COMBINERS_NV);
    glDisable(GL_TEXTURE_2D);
    GLubyte pixel[4] = {};
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0];
}

void depthTexturesAreSampledAsDepth() {
    const auto finalCombinerInput = loaded<PFNGLFINALCOMBINERINPUTNVPROC>("glFinalCombinerInputNV");
    if (!finalCombinerInput) return;
    const GLfloat depth = 0.4f;  // 102 of 255
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, textureCompareFunc, GL_LEQUAL);
    finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    glClearColor(0, 0, 0, 0);
    struct Sample {
        const char* what;
        GLint compareMode;
        GLfloat r;
        GLenum portion;
        int red;
    };
    const Sample samples[] = {
        {"without a comparison: no depth in RGB", GL_NONE, 0.2f, GL_RGB, 0},
        {"without a comparison: the depth in alpha", GL_NONE, 0.2f, GL_ALPHA, 102},
        {"a comparison that passes: 1 in RGB", compareRToTexture, 0.2f, GL_RGB, 255},
        {"a comparison that passes: 1 in alpha", compareRToTexture, 0.2f, GL_ALPHA, 255},
        {"a comparison that fails: 0 in RGB", compareRToTexture, 0.6f, GL_RGB, 0},
        {"a comparison that fails: 0 in alpha", compareRToTexture, 0.6f, GL_ALPHA, 0},
    };
    for (const Sample& sample : samples) {
        const int red = depthTexelDrawn(sample.compareMode, sample.r, sample.portion);
        expect(red == sample.red, sample.what, red, sample.red);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    expect(drainErrors() == GL_NO_ERROR, "without a GL error");
}

// Lists that held emulated commands and are made again as glyph lists, by
// the program (the space) or inside opengl32.dll (the letters), hold the
// glyphs only: calling them enables no combiners.
void glyphListsReplaceEmulatedLists() {
    const GLuint base = glGenLists(glyphCount);
    const DWORD glyphs[] = {' ', 'A'};
    for (DWORD glyph : glyphs) {
        glNewList(base + glyph - firstGlyph, GL_COMPILE);
        glEnable(GL_REGISTER_COMBINERS_NV);
        glEndList();
    }
    wglUseFontBitmapsA(dc, firstGlyph, glyphCount, base);
    for (DWORD glyph : glyphs) {
        const ListEffect effect = runList(base + glyph - firstGlyph);
        char what[64];
        std::snprintf(what, sizeof what, "glyph %lu's list enables no combiners", glyph);
        expect(glIsEnabled(GL_REGISTER_COMBINERS_NV) == GL_FALSE, what);
        glDisable(GL_REGISTER_COMBINERS_NV);
        std::snprintf(what, sizeof what, "glyph %lu's list moves by its advance", glyph);
        expect(effect.moved == advance(glyph), what, effect.moved, advance(glyph));
    }
    expect(drainErrors() == GL_NO_ERROR, "no GL error");
    glDeleteLists(base, glyphCount);
}

// What a glCallLists of glyph lists draws: the pixels, where the raster
// position ends and how many primitives the driver rasterised for it.
struct TextDrawn {
    std::vector<GLubyte> pixels;
    GLfloat raster[4] = {};
    GLuint primitives = 0;
};

using CallLists = void(APIENTRY*)(GLsizei, GLenum, const GLvoid*);

TextDrawn drawText(CallLists callLists, const char* text, GLfloat x, GLfloat y) {
    const auto genQueries = loaded<void(APIENTRY*)(GLsizei, GLuint*)>("glGenQueries");
    const auto beginQuery = loaded<void(APIENTRY*)(GLenum, GLuint)>("glBeginQuery");
    const auto endQuery = loaded<void(APIENTRY*)(GLenum)>("glEndQuery");
    const auto queryResult = loaded<void(APIENTRY*)(GLuint, GLenum, GLuint*)>("glGetQueryObjectuiv");
    const auto deleteQueries = loaded<void(APIENTRY*)(GLsizei, const GLuint*)>("glDeleteQueries");
    const GLenum PRIMITIVES_GENERATED = 0x8C87, QUERY_RESULT = 0x8866;
    TextDrawn drawn;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0.5f, 0);
    glRasterPos2f(x, y);
    GLuint query = 0;
    if (genQueries) genQueries(1, &query), beginQuery(PRIMITIVES_GENERATED, query);
    callLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    if (query) endQuery(PRIMITIVES_GENERATED), queryResult(query, QUERY_RESULT, &drawn.primitives);
    if (query) deleteQueries(1, &query);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, drawn.raster);
    drawn.pixels.resize(std::size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, drawn.pixels.data());
    return drawn;
}

long litPixels(const std::vector<GLubyte>& pixels) {
    long lit = 0;
    for (std::size_t pixel = 0; pixel < pixels.size(); pixel += 4) lit += pixels[pixel] != 0;
    return lit;
}

long differingPixels(const std::vector<GLubyte>& a, const std::vector<GLubyte>& b) {
    long differing = 0;
    for (std::size_t pixel = 0; pixel < a.size(); pixel += 4) differing += std::memcmp(&a[pixel], &b[pixel], 4) != 0;
    return differing;
}

long visibleGlyphs(const char* text) {
    long visible = 0;
    GLYPHMETRICS metrics{};
    for (const char* c = text; *c; ++c)
        visible += GetGlyphOutlineA(dc, UINT(GLubyte(*c)), GGO_BITMAP, &metrics, 0, nullptr, &identity) > 0;
    return visible;
}

// A glCallLists of the glyph lists is drawn as one batch of quads, one
// primitive a visible glyph (Mesa draws each glBitmap of opengl32.dll's
// lists as two triangles of a draw of its own), with the very pixels and the
// raster position of opengl32.dll's lists.
void glyphTextIsOneBatchWithTheListsPixels() {
    struct Text {
        const char* text;
        GLfloat x, y;
    };
    static const Text texts[] = {
        {"Calorith 60.0 fps", 10, 200},
        {"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 3.5f, 100.25f},
        {" gjpqy QWERTY 0123456789 ", 0, 5},
    };
    const GLuint base = glGenLists(glyphCount);
    wglUseFontBitmapsA(dc, firstGlyph, glyphCount, base);
    glListBase(base - firstGlyph);
    for (const Text& text : texts) {
        const TextDrawn batch = drawText(glCallLists, text.text, text.x, text.y);
        const TextDrawn lists = drawText(real::glCallLists, text.text, text.x, text.y);
        char what[160];
        std::snprintf(what, sizeof what, "\"%s\" is drawn as one quad a visible glyph", text.text);
        expect(long(batch.primitives) == visibleGlyphs(text.text), what, long(batch.primitives),
               visibleGlyphs(text.text));
        std::snprintf(what, sizeof what, "\"%s\" from opengl32.dll's lists takes more primitives", text.text);
        expect(lists.primitives > batch.primitives, what, long(lists.primitives), long(batch.primitives));
        std::snprintf(what, sizeof what, "\"%s\" lights the pixels of opengl32.dll's lists", text.text);
        expect(litPixels(lists.pixels) > 0 && differingPixels(batch.pixels, lists.pixels) == 0, what,
               differingPixels(batch.pixels, lists.pixels), 0);
        std::snprintf(what, sizeof what, "\"%s\" moves the raster position as far", text.text);
        expect(batch.raster[0] == lists.raster[0] && batch.raster[1] == lists.raster[1], what, long(batch.raster[0]),
               long(lists.raster[0]));
    }
    glListBase(0);
    expect(drainErrors() == GL_NO_ERROR, "no GL error");
    glDeleteLists(base, glyphCount);
}

// Each outline's list moves the model-view matrix on by its advance.
TextDrawn drawScaled(CallLists callLists, const char* text) {
    glPushMatrix();
    glTranslatef(20, 150, 0);
    glScalef(40, 40, 1);
    TextDrawn drawn = drawText(callLists, text, 0, 0);
    glPopMatrix();
    return drawn;
}

// Glyph lists made again by wglUseFontOutlinesA, or by the program's own
// glNewList, hold what they were made with: the batch keeps no bitmap for them.
void glyphListsMadeAgainAreNotBatched() {
    const GLuint base = glGenLists(glyphCount);
    wglUseFontBitmapsA(dc, firstGlyph, glyphCount, base);
    expect(wglUseFontOutlinesA(dc, firstGlyph, glyphCount, base, 0, 0.1f, WGL_FONT_POLYGONS, nullptr) == TRUE,
           "wglUseFontOutlinesA answers TRUE");
    glNewList(base + 'C' - firstGlyph, GL_COMPILE);
    glRecti(0, 0, 1, 1);
    glEndList();
    glListBase(base - firstGlyph);
    glMatrixMode(GL_MODELVIEW);
    for (const char* text : {"AB", "C"}) {
        const TextDrawn batch = drawScaled(glCallLists, text);
        const TextDrawn lists = drawScaled(real::glCallLists, text);
        char what[96];
        std::snprintf(what, sizeof what, "\"%s\" is drawn as its lists draw it", text);
        expect(litPixels(lists.pixels) > 0 && differingPixels(batch.pixels, lists.pixels) == 0, what,
               differingPixels(batch.pixels, lists.pixels), 0);
    }
    glListBase(0);
    expect(drainErrors() == GL_NO_ERROR, "no GL error");
    glDeleteLists(base, glyphCount);
}

int chosenFormat(PFNWGLCHOOSEPIXELFORMATARBPROC choose, const std::vector<int>& request) {
    int format = 0;
    UINT count = 0;
    if (!choose(dc, request.data(), nullptr, 1, &format, &count) || count == 0) return 0;
    return format;
}

int formatAttribute(int format, int attribute) {
    auto query = reinterpret_cast<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetPixelFormatAttribivARB")));
    int value = -1;
    if (!query || !query(dc, format, 0, 1, &attribute, &value)) return -1;
    return value;
}

// The program's pbuffer request leaves double buffering open: it gets a
// double-buffered format (Mesa's llvmpipe raises an X error that ends the
// process when it flushes a single-buffered pbuffer); a request that names
// it gets what it asks for.
void pbufferRequestsGetDoubleBufferedFormats() {
    auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglChoosePixelFormatARB")));
    if (!choose) {
        expect(false, "wglGetProcAddress has wglChoosePixelFormatARB");
        return;
    }
    const std::vector<int> open = {WGL_DRAW_TO_PBUFFER_ARB,
                                   1,
                                   WGL_COLOR_BITS_ARB,
                                   32,
                                   WGL_ALPHA_BITS_ARB,
                                   8,
                                   WGL_DEPTH_BITS_ARB,
                                   24,
                                   WGL_STENCIL_BITS_ARB,
                                   8,
                                   0};
    const int chosen = chosenFormat(choose, open);
    expect(chosen > 0 && formatAttribute(chosen, WGL_DOUBLE_BUFFER_ARB) == 1,
           "an open request gets a double-buffered format", chosen, 1);
    for (int wanted : {0, 1}) {
        std::vector<int> named(open.begin(), open.end() - 1);
        named.insert(named.end(), {WGL_DOUBLE_BUFFER_ARB, wanted, 0});
        const int format = chosenFormat(choose, named);
        expect(format > 0 && formatAttribute(format, WGL_DOUBLE_BUFFER_ARB) == wanted,
               "a request naming double buffering gets it as named", formatAttribute(format, WGL_DOUBLE_BUFFER_ARB),
               wanted);
    }
    expect(drainErrors() == GL_NO_ERROR, "no GL error");
}

// The choice over a driver of two formats, since every request Wine's own
// choice answers has double-buffered matches too: format 1 is single-buffered
// with a stencil buffer, format 2 double-buffered without one. A format
// matches by double buffering exactly and by at least the stencil bits asked.
BOOL WINAPI twoFormatDriver(HDC, const int* attributes, const float*, UINT maxFormats, int* formats, UINT* count) {
    struct Format {
        int number;
        int doubleBuffer;
        int stencilBits;
    };
    const Format driverFormats[] = {{1, 0, 8}, {2, 1, 0}};
    *count = 0;
    for (const Format& format : driverFormats) {
        bool matches = true;
        for (const int* item = attributes; item && item[0] != 0; item += 2) {
            if (item[0] == WGL_DOUBLE_BUFFER_ARB) matches &= (item[1] != 0) == (format.doubleBuffer != 0);
            if (item[0] == WGL_STENCIL_BITS_ARB) matches &= format.stencilBits >= item[1];
        }
        if (matches && *count < maxFormats) formats[(*count)++] = format.number;
    }
    return TRUE;
}

struct ChoiceCase {
    const char* what;
    std::vector<int> request;
    int chosen;  // 0: none
};

void theChoiceFallsBackOnlyForAnOpenRequest() {
    const PROC driver = reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(twoFormatDriver));
    const auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(
        reinterpret_cast<void (*)()>(platform::windows::pixelformatchoice::standIn(driver)));
    const ChoiceCase choices[] = {
        {"an open request no double-buffered format matches gets the single-buffered one",
         {WGL_STENCIL_BITS_ARB, 8, 0},
         1},
        {"an open request both match gets the double-buffered one", {WGL_STENCIL_BITS_ARB, 0, 0}, 2},
        {"a request for single buffering gets it", {WGL_DOUBLE_BUFFER_ARB, 0, 0}, 1},
        {"a request for double buffering that nothing matches gets none",
         {WGL_DOUBLE_BUFFER_ARB, 1, WGL_STENCIL_BITS_ARB, 8, 0},
         0},
    };
    for (const ChoiceCase& choice : choices) {
        expect(chosenFormat(choose, choice.request) == choice.chosen, choice.what, chosenFormat(choose, choice.request),
               choice.chosen);
    }
    // The program's own choice goes back to opengl32.dll's.
    wglGetProcAddress("wglChoosePixelFormatARB");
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
    {"the emulation stands in for the driver", theEmulationStandsInForTheDriver},
    {"glyph lists replace emulated lists", glyphListsReplaceEmulatedLists},
    {"glyph text is one batch with the lists' pixels", glyphTextIsOneBatchWithTheListsPixels},
    {"glyph lists made again are not batched", glyphListsMadeAgainAreNotBatched},
    {"every draw goes through the combiners", everyDrawGoesThroughTheCombiners},
    {"depth textures are sampled as depth", depthTexturesAreSampledAsDepth},
    {"pbuffer requests get double-buffered formats", pbufferRequestsGetDoubleBufferedFormats},
    {"the choice falls back only for an open request", theChoiceFallsBackOnlyForAnOpenRequest},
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
