// The Windows build's baseline for the frame figure under Wine: the least
// WGL program that shows what the program shows, straight from opengl32. A
// 320 x 240 client area, a double-buffered 32-bit pixel format with 24 depth
// and 8 stencil bits; every frame clears, draws one window-sized quad of a
// 64 x 32 alpha texture through a trivial palette shader and 12 glyph quads
// from an alpha texture through a shader that discards the clear texels,
// and swaps, until it is closed. "least_wgl bare" only clears and swaps.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <GL/gl.h>

#include "bench/least_scene.h"

#include <cstdlib>
#include <cstring>

namespace {

// The OpenGL 2.0 names used, as published.
typedef char GLchar;
const GLenum fragmentShader = 0x8B30;  // GL_FRAGMENT_SHADER
const GLenum linkStatus = 0x8B82;      // GL_LINK_STATUS
// APIENTRY is part of each type because 32-bit Windows calls OpenGL as stdcall; with the default
// convention the stack would be unbalanced after a call.
typedef GLuint(APIENTRY* CreateShader)(GLenum);
typedef void(APIENTRY* ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
typedef void(APIENTRY* CompileShader)(GLuint);
typedef GLuint(APIENTRY* CreateProgram)();
typedef void(APIENTRY* AttachShader)(GLuint, GLuint);
typedef void(APIENTRY* LinkProgram)(GLuint);
typedef void(APIENTRY* GetProgramiv)(GLuint, GLenum, GLint*);
typedef void(APIENTRY* UseProgram)(GLuint);
typedef GLint(APIENTRY* GetUniformLocation)(GLuint, const GLchar*);
typedef void(APIENTRY* Uniform1i)(GLint, GLint);

// Filled once by loadShading while the context is current. In a bare run it stays all null, which
// holds because drawFrame returns before it touches an entry.
struct Shading {
    CreateShader createShader;
    ShaderSource shaderSource;
    CompileShader compileShader;
    CreateProgram createProgram;
    AttachShader attachShader;
    LinkProgram linkProgram;
    GetProgramiv getProgramiv;
    UseProgram useProgram;
    GetUniformLocation getUniformLocation;
    Uniform1i uniform1i;
};

template <typename Function>
Function entry(const char* name) {
    // wglGetProcAddress needs a current context and gives null for a name it can't resolve. The
    // cast goes through a plain function pointer because compilers accept that as a neutral step
    // between unrelated function types.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

bool loadShading(Shading& gl) {
    gl.createShader = entry<CreateShader>("glCreateShader");
    gl.shaderSource = entry<ShaderSource>("glShaderSource");
    gl.compileShader = entry<CompileShader>("glCompileShader");
    gl.createProgram = entry<CreateProgram>("glCreateProgram");
    gl.attachShader = entry<AttachShader>("glAttachShader");
    gl.linkProgram = entry<LinkProgram>("glLinkProgram");
    gl.getProgramiv = entry<GetProgramiv>("glGetProgramiv");
    gl.useProgram = entry<UseProgram>("glUseProgram");
    gl.getUniformLocation = entry<GetUniformLocation>("glGetUniformLocation");
    gl.uniform1i = entry<Uniform1i>("glUniform1i");
    // A single missing entry fails the whole load, so later code calls through the table without
    // checking.
    return gl.createShader && gl.shaderSource && gl.compileShader && gl.createProgram && gl.attachShader &&
           gl.linkProgram && gl.getProgramiv && gl.useProgram && gl.getUniformLocation && gl.uniform1i;
}

// Builds a program from a fragment shader alone; the fixed vertex stage still supplies the
// positions and gl_TexCoord[0]. A shader that doesn't compile makes the link fail, so the link
// status covers both, and 0 stands for failure.
GLuint program(const Shading& gl, const char* source, const char* sampler) {
    const GLuint shader = gl.createShader(fragmentShader);
    gl.shaderSource(shader, 1, &source, nullptr);
    gl.compileShader(shader);
    const GLuint linked = gl.createProgram();
    gl.attachShader(linked, shader);
    gl.linkProgram(linked);
    GLint status = 0;
    gl.getProgramiv(linked, linkStatus, &status);
    if (!status) return 0;
    // glUniform1i writes to the program in use, so this has to come first. The 0 it then stores is
    // texture unit 0, the unit glBindTexture works on here, as no other is selected.
    gl.useProgram(linked);
    gl.uniform1i(gl.getUniformLocation(linked, sampler), 0);
    return linked;
}

struct Scene {
    bool bare = false;
    GLuint palette = 0, field = 0, glyphs = 0, atlas = 0;
};

void drawFrame(const Shading& gl, const Scene& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The swap is left to the main loop, so a bare frame is still shown after this return.
    if (scene.bare) return;
    gl.useProgram(scene.palette);
    glBindTexture(GL_TEXTURE_2D, scene.field);
    leastScene::drawField();
    gl.useProgram(scene.glyphs);
    glBindTexture(GL_TEXTURE_2D, scene.atlas);
    leastScene::drawGlyphs();
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Handled here because the default procedure would destroy the window. This way the window
        // and its device context outlast the loop, which ends when pump meets the quit message.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND openWindow(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    // A private device context lets the one fetched at the start serve every frame.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "least_wgl";
    if (!RegisterClassA(&windowClass)) return nullptr;
    RECT area = {0, 0, leastScene::width, leastScene::height};
    // OpenGL windows on Windows need both clip styles, or setting the pixel format may fail.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Grows the client rectangle by the frame, which makes left and top negative. With borders of
    // 8 and a top edge of 31 it becomes {-8, -31, 328, 248}, so the window is 336 x 279 around a
    // 320 x 240 client area.
    AdjustWindowRectEx(&area, style, FALSE, WS_EX_APPWINDOW);
    return CreateWindowExA(WS_EX_APPWINDOW, "least_wgl", "least_wgl", style, 0, 0, area.right - area.left,
                           area.bottom - area.top, nullptr, nullptr, instance, nullptr);
}

bool makeContext(HDC dc) {
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.cAlphaBits = 8;
    wanted.cDepthBits = 24;
    wanted.cStencilBits = 8;
    // The choice is the nearest format, not necessarily an exact match. It must be set before the
    // context is created, and a window's format can be set only once.
    const int format = ChoosePixelFormat(dc, &wanted);
    if (!format || !SetPixelFormat(dc, format, &wanted)) return false;
    HGLRC context = wglCreateContext(dc);
    return context && wglMakeCurrent(dc, context);
}

// Drains the queue; false once the window is closed.
bool pump() {
    MSG message;
    // Peeking doesn't wait, so frames go on while the queue is empty. The null window matters: the
    // quit message belongs to the thread and a window filter would miss it.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    HWND window = openWindow(instance);
    if (!window) return 1;
    HDC dc = GetDC(window);
    if (!makeContext(dc)) return 1;
    ShowWindow(window, SW_SHOW);
    Shading gl = {};
    Scene scene;
    // The command line comes without the program's name, so a match comes from the arguments;
    // "bare" anywhere in them is enough.
    scene.bare = commandLine && std::strstr(commandLine, "bare");
    if (!scene.bare) {
        // This has to follow makeContext, since entry points and textures need a current context.
        if (!loadShading(gl)) return 1;
        scene.palette = program(gl, leastScene::paletteSource, "field");
        scene.field = leastScene::fieldTexture();
        scene.glyphs = program(gl, leastScene::glyphSource, "glyphs");
        scene.atlas = leastScene::glyphAtlas();
        if (!scene.palette || !scene.glyphs) return 1;
        glEnable(GL_TEXTURE_2D);
    }
    // The queue is drained before each frame, so nothing more is drawn once the window is closed.
    while (pump()) {
        drawFrame(gl, scene);
        SwapBuffers(dc);
    }
    return 0;
}
