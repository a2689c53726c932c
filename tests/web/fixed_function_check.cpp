// The fixed-function module in the browser, through the web layer as the
// program sees it: a table of cases, each drawing into the corner of a
// window's context and reading a pixel back (sampling by every wrap and
// filter mode, the texture environments, quads, display lists, bitmaps,
// pixel rectangles), and the attribute stack and error queue. Prints a line
// per case that fails and "fixed function check: N of M cases hold".
#include "gl/extension_api.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rgba = std::vector<int>;

// One row of the table: main calls reset(), then draw, then reads pixel (x, y), counted from the
// lower left corner of the window. The four expected values are red, green, blue and alpha from 0
// to 255, and near() lets each be off by 1.
struct Case {
    std::string name;
    std::function<void()> draw;
    int x, y;
    Rgba expected;
};

// With identity matrices the clip range -1 to 1 spans these 8 pixels, so a pixel is 0.25 wide: x =
// 0 is the left edge of column 4 and y = -0.75 the lower edge of row 1. The cases' pixel positions
// are worked out for this size.
const int SIZE = 8;
// Opaque blue, a channel that neither colour of twoTexels() uses, so the blue read back is the
// border's share of the sample.
const float BORDER[4] = {0, 0, 1, 1};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Each step needs the one before it, and the first that fails ends the function with false. On
// success the window, its device context and the GL context stay in place until the program ends,
// since the cases draw into them.
bool makeContext() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "check";
    if (!RegisterClassA(&windowClass)) return false;
    HWND window = CreateWindowExA(0, "check", "fixed function check", WS_VISIBLE, 0, 0, 64, 64, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    HDC dc = window ? GetDC(window) : nullptr;
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.cColorBits = 32;
    // A null window gives a null dc and a null dc gives format 0, so the one test below covers all
    // three failures.
    const int format = dc ? ChoosePixelFormat(dc, &descriptor) : 0;
    // The pixel format has to be set on the dc before wglCreateContext, which makes a context for
    // that format.
    if (!format || !SetPixelFormat(dc, format, &descriptor)) return false;
    HGLRC context = wglCreateContext(dc);
    return context && wglMakeCurrent(dc, context);
}

// The state every case starts from: a cleared 8 x 8 corner, identity
// matrices, no texture, white.
void reset() {
    // This is not the whole GL state. The texture environment, the combiners, the unpack
    // alignment, the list base, the blend equation and the clear depth are left as they are, so a
    // case that changes one of them must put it back itself or it leaks into the cases after it.
    glViewport(0, 0, SIZE, SIZE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    // stateCases() also relies on this pair: it expects glPopAttrib to bring back GL_ONE and
    // GL_ZERO.
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
}

// The whole corner, every vertex sampling at (s, t).
void quadAt(float s, float t, GLenum mode = GL_TRIANGLE_STRIP) {
    // The four vertices share one texture coordinate, so every pixel of the quad takes the same
    // sample and the pixel a case reads does not affect the result.
    glBegin(mode);
    const float strip[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    // GL_QUADS takes its corners around the edge while a strip zigzags between the sides. In the
    // strip's order a quad would cross itself.
    const float quad[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float* corner = mode == GL_QUADS ? quad[i] : strip[i];
        glTexCoord2f(s, t);
        glVertex3f(corner[0], corner[1], 0);
    }
    glEnd();
}

// The bound 2D texture's filters and wraps, with the border colour.
void sampleWith(GLint filter, GLint wrap) {
    // The textures here have level 0 alone. The default minifying filter wants mipmaps, which
    // would leave such a texture incomplete and the quad untextured, so both filters are set to
    // one without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, BORDER);
}

// A 2 x 2 texture: (200, 0, 0) on the left, (0, 100, 0) on the right.
GLuint twoTexels(GLint filter, GLint wrap) {
    // One texture object serves every case that calls this, so the filters, the wraps and the
    // image are given again on each call.
    static GLuint texture = 0;
    if (!texture) glGenTextures(1, &texture);
    const GLubyte texels[16] = {200, 0, 0, 255, 0, 100, 0, 255, 200, 0, 0, 255, 0, 100, 0, 255};
    glBindTexture(GL_TEXTURE_2D, texture);
    sampleWith(filter, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_2D);
    return texture;
}

// The lambda keeps copies of the arguments and draws only when main runs the case. Two texels
// wide, s = 1.25 is position 2.5: repeating brings it to 0.5, the centre of the left texel, while
// clamping to the edge gives the right one. The t of 0.25 is the centre of the lower row, so
// linear filtering takes nothing from above or below it.
std::function<void()> sampled(GLint filter, GLint wrap, float s) {
    return [=] {
        twoTexels(filter, wrap);
        quadAt(s, 0.25f);
    };
}

// The texel is (200, 100, 50, 128), or alpha 128 alone, and the primary colour is one half
// throughout. Modulate gives 200 / 2 = 100 for red. Decal mixes by the texel's alpha: 127.5 * 127
// / 255 + 200 * 128 / 255 is about 164. The add case sums the colours, so red, 200 + 127.5, stops
// at 255, but multiplies the alphas, 128 / 2 = 64.
std::function<void()> environment(GLint mode, GLenum format) {
    return [=] {
        static GLuint texture = 0;
        if (!texture) glGenTextures(1, &texture);
        const GLubyte rgba[4] = {200, 100, 50, 128};
        const GLubyte alpha[1] = {128};
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The static texture is shared by all the lambdas made here, so the image and its internal
        // format are given afresh for each case.
        glTexImage2D(GL_TEXTURE_2D, 0, format == GL_ALPHA ? GL_ALPHA8 : GL_RGBA8, 1, 1, 0, format, GL_UNSIGNED_BYTE,
                     format == GL_ALPHA ? alpha : rgba);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
        glEnable(GL_TEXTURE_2D);
        glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
        quadAt(0.5f, 0.5f);
        // reset() does not touch the texture environment, and the later textured cases count on
        // modulating with white.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    };
}

// The final combiner shows texture 0 as it is: its colour and its alpha.
void showTextureThroughCombiners() {
    const auto parameter = reinterpret_cast<PFNGLCOMBINERPARAMETERINVPROC>(wglGetProcAddress("glCombinerParameteriNV"));
    const auto input = reinterpret_cast<PFNGLFINALCOMBINERINPUTNVPROC>(wglGetProcAddress("glFinalCombinerInputNV"));
    // The final combiner computes A * B + (1 - A) * C + D, so with A, B and C at zero D passes
    // through alone, and G supplies the alpha. The general combiner's result is not used. Reading
    // the texture register directly leaves the texture environment out, which would otherwise put
    // the primary colour in place of an alpha texture's missing one.
    parameter(GL_NUM_GENERAL_COMBINERS_NV, 1);
    for (GLenum variable : {GL_VARIABLE_A_NV, GL_VARIABLE_B_NV, GL_VARIABLE_C_NV})
        input(variable, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    input(GL_VARIABLE_D_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    input(GL_VARIABLE_G_NV, GL_TEXTURE0_ARB, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    glEnable(GL_REGISTER_COMBINERS_NV);
}

// An alpha texture's colour is 0 wherever it is sampled: past its edge, where
// the border colour's blue is not the texture's, and after a copy from a
// coloured framebuffer, which keeps only the alpha.
std::function<void()> alphaSeenByCombiners(bool copied) {
    // Uncopied, the quad samples at s = 1.25, outside the texture, and expects the border's alpha
    // of 255 with no blue. Copied, it samples inside and expects alpha 64.
    return [=] {
        static GLuint texture = 0;
        if (!texture) glGenTextures(1, &texture);
        const GLubyte alpha[4] = {128, 128, 128, 128};
        glBindTexture(GL_TEXTURE_2D, texture);
        sampleWith(GL_NEAREST, GL_CLAMP_TO_BORDER_ARB);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, 2, 2, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha);
        if (copied) {
            // The alpha of 64 differs from the 128 uploaded above, so reading 64 back shows that
            // the copy took place, and the strong colours would show if any of them were kept.
            glClearColor(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 64 / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 2, 2);
            // The corner is cleared again so that the copied colour cannot be mistaken for the
            // quad's.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glEnable(GL_TEXTURE_2D);
        showTextureThroughCombiners();
        quadAt(copied ? 0.5f : 1.25f, 0.5f);
        // With the combiners left on, the texture environments tested later would have no effect.
        glDisable(GL_REGISTER_COMBINERS_NV);
    };
}

// A 3 x 2 alpha image given with rows at the default unpack alignment (4),
// and, when `replaced`, its right 2 x 2 given again with rows of 2 bytes;
// the quad samples texel (2, 1).
std::function<void()> alphaRows(bool replaced) {
    // At alignment 4 a row of 3 bytes takes up 4, so the second row starts at 40 and texel (2, 1)
    // is 60. Rows read without the padding would give 50 there. The replacement starts at column
    // 1, its second row is 90, 100, and so texel (2, 1) becomes 100.
    return [=] {
        static GLuint texture = 0;
        if (!texture) glGenTextures(1, &texture);
        const GLubyte padded[8] = {10, 20, 30, 0, 40, 50, 60, 0};
        const GLubyte part[4] = {70, 80, 90, 100};
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, 3, 2, 0, GL_ALPHA, GL_UNSIGNED_BYTE, padded);
        if (replaced) {
            // The 2-byte rows lie close together. At alignment 4 the second one would be looked
            // for at byte 4, past the end of `part`.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 0, 2, 2, GL_ALPHA, GL_UNSIGNED_BYTE, part);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
        // Replacing with an alpha texture takes the alpha from the texel and the colour from the
        // white primary, hence the expected 255, 255, 255.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        quadAt(2.5f / 3, 0.75f);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    };
}

// A red quad in front of a green one drawn after it, over a depth buffer
// cleared to `clearDepth`: with the window's depth buffer the red one stays,
// and neither is drawn behind a nearer clear.
void nearerQuadStays(GLclampd clearDepth) {
    // The depths -0.5 and 0.5 become 0.25 and 0.75 in the window. Over a clear of 1 the red quad
    // passes and the green one fails against 0.25. Over a clear of 0.1 both fail and the corner
    // stays at reset()'s zeros.
    glClearDepth(clearDepth);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const float strip[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const float colours[2][3] = {{1, 0, 0}, {0, 1, 0}};
    const float depths[2] = {-0.5f, 0.5f};
    for (int quad = 0; quad < 2; ++quad) {
        glColor4f(colours[quad][0], colours[quad][1], colours[quad][2], 1);
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto& corner : strip) glVertex3f(corner[0], corner[1], depths[quad]);
        glEnd();
    }
    glDisable(GL_DEPTH_TEST);
    // reset() neither sets the clear depth nor clears the depth buffer, so the usual value is put
    // back here.
    glClearDepth(1);
}

// Making the table draws nothing, because each row holds a function for main to call later. A row
// that expects four zeros checks that reset()'s clear is still there.
std::vector<Case> drawingCases() {
    const Rgba left{200, 0, 0, 255}, right{0, 100, 0, 255}, border{0, 0, 255, 255};
    // Linear sampling puts texel centres at half positions. GL_CLAMP stops s at 1, which is
    // halfway between the right texel and the border, so (0, 100, 0) and (0, 0, 255) average to
    // (0, 50, 128). Clamping to the border goes half a texel further and gives pure blue. The
    // rectangles end at 0, the edge between columns 3 and 4, so pixel (3, 3) is inside and (4, 4)
    // outside.
    return {
        {"nearest, repeat, past the right edge", sampled(GL_NEAREST, GL_REPEAT, 1.25f), 3, 3, left},
        {"nearest, clamp to edge, past the right edge", sampled(GL_NEAREST, GL_CLAMP_TO_EDGE, 1.25f), 3, 3, right},
        {"nearest, border, past the right edge", sampled(GL_NEAREST, GL_CLAMP_TO_BORDER_ARB, 1.25f), 3, 3, border},
        {"nearest, GL_CLAMP, past the right edge", sampled(GL_NEAREST, GL_CLAMP, 1.25f), 3, 3, right},
        {"linear, a texel's centre", sampled(GL_LINEAR, GL_CLAMP_TO_BORDER_ARB, 0.75f), 3, 3, right},
        {"linear, between two texels", sampled(GL_LINEAR, GL_REPEAT, 0.5f), 3, 3, {100, 50, 0, 255}},
        {"linear, repeat, past the right edge", sampled(GL_LINEAR, GL_REPEAT, 1.25f), 3, 3, left},
        {"linear, clamp to edge, past the right edge", sampled(GL_LINEAR, GL_CLAMP_TO_EDGE, 1.25f), 3, 3, right},
        {"linear, border, past the right edge", sampled(GL_LINEAR, GL_CLAMP_TO_BORDER_ARB, 1.25f), 3, 3, border},
        {"linear, GL_CLAMP, past the right edge: half the border",
         sampled(GL_LINEAR, GL_CLAMP, 1.25f),
         3,
         3,
         {0, 50, 128, 255}},
        {"an alpha texture's border, through the combiners", alphaSeenByCombiners(false), 3, 3, {0, 0, 0, 255}},
        {"an alpha texture copied from colour, through the combiners", alphaSeenByCombiners(true), 3, 3, {0, 0, 0, 64}},
        {"an alpha image's rows at the unpack alignment", alphaRows(false), 3, 3, {255, 255, 255, 60}},
        {"an alpha sub-image's rows at the unpack alignment", alphaRows(true), 3, 3, {255, 255, 255, 100}},
        {"modulate, RGBA", environment(GL_MODULATE, GL_RGBA), 3, 3, {100, 50, 25, 64}},
        {"replace, RGBA", environment(GL_REPLACE, GL_RGBA), 3, 3, {200, 100, 50, 128}},
        {"decal, RGBA", environment(GL_DECAL, GL_RGBA), 3, 3, {164, 114, 89, 128}},
        {"add, RGBA", environment(0x0104, GL_RGBA), 3, 3, {255, 228, 178, 64}},
        {"modulate, alpha", environment(GL_MODULATE, GL_ALPHA), 3, 3, {128, 128, 128, 64}},
        {"replace, alpha", environment(GL_REPLACE, GL_ALPHA), 3, 3, {128, 128, 128, 128}},
        {"the window's depth buffer keeps the nearer quad", [] { nearerQuadStays(1); }, 3, 3, {255, 0, 0, 255}},
        {"the window's depth buffer holds its clear depth", [] { nearerQuadStays(0.1); }, 3, 3, {0, 0, 0, 0}},
        {"quads become triangles", [] { quadAt(0, 0, GL_QUADS); }, 7, 0, {255, 255, 255, 255}},
        {"a rectangle covers its corners' span", [] { glRecti(-1, -1, 0, 0); }, 3, 3, {255, 255, 255, 255}},
        {"a rectangle leaves what is outside it", [] { glRectd(-1, -1, 0, 0); }, 4, 4, {0, 0, 0, 0}},
        {"array draws draw nothing without arrays", [] { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); }, 3, 3, {0, 0, 0, 0}},
        {"a list compiled is not drawn",
         [] {
             const GLuint list = glGenLists(1);
             glNewList(list, GL_COMPILE);
             quadAt(0, 0);
             glEndList();
         },
         3,
         3,
         {0, 0, 0, 0}},
        {"a list called is drawn, in its colour",
         [] {
             const GLuint list = glGenLists(1);
             glNewList(list, GL_COMPILE);
             // While compiling, the colour is recorded but not set. When the list is called its
             // green replaces the red set just before the call.
             glColor4f(0, 1, 0, 1);
             quadAt(0, 0);
             glEndList();
             glColor4f(1, 0, 0, 1);
             glCallList(list);
         },
         3,
         3,
         {0, 255, 0, 255}},
        {"compile and execute draws at once",
         [] {
             glNewList(glGenLists(1), GL_COMPILE_AND_EXECUTE);
             quadAt(0, 0);
             glEndList();
         },
         3,
         3,
         {255, 255, 255, 255}},
        {"a bitmap sets its bits in the raster colour",
         [] {
             // Bits are taken from the highest down: 0xA0 begins 1, 0, 1, so columns 0 and 2 are
             // set and column 1 is clear.
             static const GLubyte bits[1] = {0xA0};
             // glRasterPos2f captures the current colour for the bitmaps that follow, so the
             // colour has to be set before it.
             glColor4f(1, 1, 0, 1);
             glRasterPos2f(-1, -1);
             glBitmap(3, 1, 0, 0, 3, 0, bits);
         },
         2,
         0,
         {255, 255, 0, 255}},
        {"a bitmap leaves its clear bits",
         [] {
             static const GLubyte bits[1] = {0xA0};
             glRasterPos2f(-1, -1);
             glBitmap(3, 1, 0, 0, 3, 0, bits);
         },
         1,
         0,
         {0, 0, 0, 0}},
        {"the raster position moves by the bitmap's advance",
         [] {
             static const GLubyte bits[1] = {0x80};
             glRasterPos2f(-1, -1);
             // The bitmap is one pixel wide but moves the raster position by 5, so the second one
             // lands on column 5, the pixel read.
             glBitmap(1, 1, 0, 0, 5, 0, bits);
             glBitmap(1, 1, 0, 0, 5, 0, bits);
         },
         5,
         0,
         {255, 255, 255, 255}},
        {"a pixel rectangle of alpha has no colour",
         [] {
             static const GLubyte alpha[4] = {10, 20, 30, 40};
             glRasterPos2f(-1, -1);
             // Pixel 2 takes the third byte, 30, as its alpha. GL fills the colour that an alpha
             // rectangle lacks with 0, not with the raster colour.
             glDrawPixels(4, 1, GL_ALPHA, GL_UNSIGNED_BYTE, alpha);
         },
         2,
         0,
         {0, 0, 0, 30}},
        {"reverse subtraction takes the source off the destination",
         [] {
             // The first quad is drawn without blending and leaves about 128 in each channel. The
             // second is subtracted from it: 128 - 64 = 64 for red, 128 - 255 held at 0 for green,
             // 128 - 0 for blue, and 64 for alpha.
             glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
             quadAt(0, 0);
             glColor4f(0.25f, 1, 0, 0.25f);
             glBlendFunc(GL_ONE, GL_ONE);
             reinterpret_cast<void(APIENTRY*)(GLenum)>(wglGetProcAddress("glBlendEquationEXT"))(0x800B);
             glEnable(GL_BLEND);
             quadAt(0, 0);
             // The equation is set once more after the draw because reset() leaves it alone, and
             // the glyph cases blend later.
             reinterpret_cast<void(APIENTRY*)(GLenum)>(wglGetProcAddress("glBlendEquationEXT"))(0x8006);
         },
         3,
         3,
         {64, 0, 128, 64}},
    };
}

// Three glyph lists (one-bit bitmaps, one pixel wide, advancing 2), a
// space (no bits, advancing 2), `between`, and two glyphs two pixels wide
// (the right bit set, then the left one), as lists base + 0 .. 6.
GLuint glyphLists(const std::function<void()>& between) {
    // Callers name these lists by their offset from the returned base, so the offsets are fixed: 0
    // to 2 the narrow glyphs, 3 the space, 4 `between`, 5 and 6 the wide pair.
    static const GLubyte bit[1] = {0x80};
    static const GLubyte right[1] = {0x40};
    const GLuint base = glGenLists(7);
    glNewList(base + 5, GL_COMPILE);
    glBitmap(2, 1, 0, 0, 2, 0, right);
    glEndList();
    glNewList(base + 6, GL_COMPILE);
    glBitmap(2, 1, 0, 0, 2, 0, bit);
    glEndList();
    for (GLuint i = 0; i < 3; ++i) {
        glNewList(base + i, GL_COMPILE);
        glBitmap(1, 1, 0, 0, 2, 0, bit);
        glEndList();
    }
    glNewList(base + 3, GL_COMPILE);
    // A bitmap of no size sets no pixel but still moves the raster position by its advance.
    glBitmap(0, 0, 0, 0, 2, 0, bit);
    glEndList();
    glNewList(base + 4, GL_COMPILE);
    // Called while the list is open, so its GL calls are recorded for later. The default, which
    // does nothing, leaves an empty list.
    between();
    glEndList();
    return base;
}

// Each byte in `names` picks a list by its offset from the base. Starting at column 0 with
// advances of 2, names 0, 1, 2 set columns 0, 2 and 4 of row 0.
std::function<void()> callGlyphs(
    std::vector<GLubyte> names, std::function<void()> between = [] {}) {
    return [=] {
        const GLuint base = glyphLists(between);
        glColor4f(0, 1, 1, 1);
        glRasterPos2f(-1, -1);
        glListBase(base);
        glCallLists(static_cast<GLsizei>(names.size()), GL_UNSIGNED_BYTE, names.data());
        // glCallLists adds the base to every name, and other cases pass it complete list names, so
        // a base left set would send them to the wrong lists.
        glListBase(0);
    };
}

// Glyph lists called together are drawn together; these hold what each
// would draw alone.
std::vector<Case> glyphRunCases() {
    const Rgba glyph{0, 255, 255, 255}, none{0, 0, 0, 0};
    // Called between two glyphs, this sends the second one to column 0 of row 1, and column 2 of
    // row 0, where the run would have put it, stays clear.
    const auto moveUp = [] { glRasterPos2f(-1, -0.75f); };  // window row 1
    return {
        {"the third glyph of a run is at two advances", callGlyphs({0, 1, 2}), 4, 0, glyph},
        {"a run leaves the pixels between its glyphs", callGlyphs({0, 1, 2}), 3, 0, none},
        {"a space in a run moves the glyphs after it on", callGlyphs({0, 3, 1}), 4, 0, glyph},
        {"a space in a run draws nothing", callGlyphs({0, 3, 1}), 2, 0, none},
        {"a list between glyphs runs in its place", callGlyphs({0, 4, 1}, moveUp), 0, 1, glyph},
        {"a glyph after a list that moves the raster position is not where the run was", callGlyphs({0, 4, 1}, moveUp),
         2, 0, none},
        {"a glyph list compiled again with a raster position draws where that says",
         [] {
             static const GLubyte bit[1] = {0x80};
             const GLuint list = glGenLists(1);
             glNewList(list, GL_COMPILE);
             glBitmap(1, 1, 0, 0, 2, 0, bit);
             glEndList();
             // Compiling under the same name replaces the first contents. Anything remembered
             // about the list as a plain glyph would draw it at column 0. The new raster position
             // (0, 0) is pixel (4, 4).
             glNewList(list, GL_COMPILE);
             glRasterPos2f(0, 0);
             glBitmap(1, 1, 0, 0, 2, 0, bit);
             glEndList();
             glRasterPos2f(-1, -1);
             const GLuint names[1] = {list};
             glCallLists(1, GL_UNSIGNED_INT, names);
         },
         4,
         4,
         {255, 255, 255, 255}},
        {"a glyph's own pattern is drawn, not its atlas neighbour's", callGlyphs({5, 6}), 0, 0, none},
        {"a glyph's set bit beside a clear one is drawn", callGlyphs({5, 6}), 1, 0, glyph},
        {"the next glyph's pattern follows its own bits", callGlyphs({5, 6}), 3, 0, none},
        {"a glyph list with a colour before its bitmap sets the colour for the next position",
         [] {
             static const GLubyte bit[1] = {0x80};
             const GLuint list = glGenLists(1);
             glNewList(list, GL_COMPILE);
             // The list's red changes the current colour but not the one captured by glRasterPos2f
             // below, so the second glyph, at column 2, is still blue.
             glColor4f(1, 0, 0, 1);
             glBitmap(1, 1, 0, 0, 2, 0, bit);
             glEndList();
             glColor4f(0, 0, 1, 1);
             glRasterPos2f(-1, -1);
             const GLuint names[2] = {list, list};
             glCallLists(2, GL_UNSIGNED_INT, names);
         },
         2,
         0,
         {0, 0, 255, 255}},
        {"glyphs in a run blend with each other as drawn one by one",
         [] {
             static const GLubyte wide[1] = {0xC0};
             const GLuint list = glGenLists(1);
             glNewList(list, GL_COMPILE);
             // Two pixels wide with an advance of 1, so neighbours overlap: column 2 is covered by
             // the second and third glyphs, and 64 + 64 gives 128. Without blending between them
             // it would stay at 64.
             glBitmap(2, 1, 0, 0, 1, 0, wide);
             glEndList();
             glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
             glRasterPos2f(-1, -1);
             glBlendFunc(GL_ONE, GL_ONE);
             glEnable(GL_BLEND);
             const GLuint names[3] = {list, list, list};
             glCallLists(3, GL_UNSIGNED_INT, names);
         },
         2,
         0,
         {128, 128, 128, 128}},
        {"a texture sampled after a pixel rectangle is the unit's own",
         [] {
             static const GLubyte alpha[1] = {255};
             twoTexels(GL_NEAREST, GL_CLAMP_TO_EDGE);
             glRasterPos2f(-1, -1);
             glDrawPixels(1, 1, GL_ALPHA, GL_UNSIGNED_BYTE, alpha);
             // The sample must come from the right texel bound by twoTexels(). If drawing the
             // pixel rectangle left another texture or other sampling state in place, the colour
             // here would not be (0, 100, 0).
             quadAt(0.75f, 0.25f);
         },
         3,
         3,
         {0, 100, 0, 255}},
    };
}

// The tolerance of 1 absorbs rounding: one half of 255 is 127.5, which may be stored as 127 or
// 128. Both vectors must hold four values.
bool near(const Rgba& seen, const Rgba& expected) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(seen[i] - expected[i]) > 1) return false;
    }
    return true;
}

Rgba pixelAt(int x, int y) {
    GLubyte rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The attribute stack and the error queue, which draw nothing.
std::vector<std::pair<std::string, bool>> stateCases() {
    // The order matters. glGetError returns a recorded error and clears it, so each check leaves
    // the queue empty for the next, and an error read too late would be counted against the wrong
    // check.
    std::vector<std::pair<std::string, bool>> results;
    reset();
    // The three bits cover what is changed below: the two enables, the blend function and the
    // current colour.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glPopAttrib();
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    results.push_back({"glPopAttrib restores the enables", !glIsEnabled(GL_BLEND) && !glIsEnabled(GL_TEXTURE_2D)});
    results.push_back({"glPopAttrib restores the blend function", source == GL_ONE && destination == GL_ZERO});
    // Red tells the two colours apart, 1 in reset()'s white and 0 in the blue set after the push.
    results.push_back({"glPopAttrib restores the current colour", colour[0] == 1 && colour[2] == 1});
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, 2, 2);
    glPopAttrib();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    results.push_back({"glPopAttrib restores the viewport", viewport[2] == SIZE && viewport[3] == SIZE});
    // The two pushes above have had their pops, so this one finds the stack empty. The second
    // glGetError must find nothing, which shows that one error was recorded. As the drawing cases
    // never read errors, one of another kind left by them would also show up here.
    glPopAttrib();
    results.push_back({"a pop from an empty stack underflows, once",
                       glGetError() == GL_STACK_UNDERFLOW && glGetError() == GL_NO_ERROR});
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glPushMatrix();
    glPopMatrix();
    glPopMatrix();
    // Two pops undo the two pushes, and this third one would remove the last matrix, which GL
    // refuses.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    results.push_back({"a matrix pop past the stack underflows", glGetError() == GL_STACK_UNDERFLOW});
    glBegin(GL_TRIANGLES);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnd();
    results.push_back({"glClear inside glBegin is an invalid operation", glGetError() == GL_INVALID_OPERATION});
    glEnable(0x1234);
    results.push_back({"an unknown capability is an invalid enum", glGetError() == GL_INVALID_ENUM});
    glBegin(GL_TRIANGLES);
    // glRectf amounts to a begin, vertices and an end of its own, yet it must leave a single
    // error, so the queue is read twice.
    glRectf(0, 0, 1, 1);
    glEnd();
    results.push_back({"glRect inside glBegin is an invalid operation, once",
                       glGetError() == GL_INVALID_OPERATION && glGetError() == GL_NO_ERROR});
    glDrawArrays(0x1234, 0, 4);
    results.push_back({"an array draw's unknown mode is an invalid enum", glGetError() == GL_INVALID_ENUM});
    // The index pointer is null here and in the next call, so both have to be refused from their
    // arguments before any index is read.
    glDrawElements(GL_TRIANGLES, -1, GL_UNSIGNED_SHORT, nullptr);
    results.push_back({"an array draw's negative count is an invalid value", glGetError() == GL_INVALID_VALUE});
    glDrawElements(GL_TRIANGLES, 3, GL_FLOAT, nullptr);
    results.push_back({"an array draw's float indices are an invalid enum", glGetError() == GL_INVALID_ENUM});
    // No drawing takes place for this check: it holds when every error raised above has been read
    // and none is left over.
    results.push_back({"a clean frame leaves no error", glGetError() == GL_NO_ERROR});
    return results;
}

}  // namespace

// The return value tells only whether a context could be made. Cases that fail show in the printed
// lines and in the final count, and the program still returns 0.
int main() {
    if (!makeContext()) {
        std::printf("fixed function check: no context\n");
        return 1;
    }
    int held = 0, total = 0;
    std::vector<Case> cases = drawingCases();
    for (Case& c : glyphRunCases()) cases.push_back(std::move(c));
    for (const Case& c : cases) {
        // Each case starts from a cleared corner, and its pixel is read before the next reset()
        // wipes it, so cases do not see each other's drawing.
        reset();
        c.draw();
        const Rgba seen = pixelAt(c.x, c.y);
        ++total;
        if (near(seen, c.expected)) {
            ++held;
        } else {
            std::printf("fixed function check: %s: %d %d %d %d, expected %d %d %d %d\n", c.name.c_str(), seen[0],
                        seen[1], seen[2], seen[3], c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
        }
    }
    // These checks run after the drawing cases and count towards the same total.
    for (const auto& [name, holds] : stateCases()) {
        ++total;
        if (holds) {
            ++held;
        } else {
            std::printf("fixed function check: %s: no\n", name.c_str());
        }
    }
    std::printf("fixed function check: %d of %d cases hold\n", held, total);
    return 0;
}
