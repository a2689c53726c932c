/* A program written in C against the Linux layer's own headers, as a C
 * program is written against Windows': a window, a WGL context, the
 * register combiners through wglGetProcAddress, one rectangle drawn and its
 * pixel read back. It links only if the layer's Win32, WGL and OpenGL
 * functions have C linkage; it exits 0 when the pixel is constant colour 0. */
#include "platform/win32_api/opengl.h"
#include "platform/win32_api/wgl.h"
#include "platform/win32_api/win32.h"

#include <stdio.h>
#include <string.h>

#define GL_REGISTER_COMBINERS_NV 0x8522
#define GL_VARIABLE_A_NV 0x8523
#define GL_VARIABLE_D_NV 0x8526
#define GL_VARIABLE_G_NV 0x8529
#define GL_CONSTANT_COLOR0_NV 0x852A
#define GL_UNSIGNED_IDENTITY_NV 0x8536

typedef void(APIENTRY* CombinerParameterfv)(GLenum pname, const GLfloat* params);
typedef void(APIENTRY* FinalCombinerInput)(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage);

static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

static HWND openWindow(HINSTANCE instance) {
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "LayerFromC";
    if (!RegisterClassA(&windowClass)) return NULL;
    return CreateWindowExA(0, "LayerFromC", "Layer from C", WS_OVERLAPPEDWINDOW, 0, 0, 160, 160, NULL, NULL, instance,
                           NULL);
}

static int choosePixelFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR descriptor;
    memset(&descriptor, 0, sizeof descriptor);
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 24;
    descriptor.cAlphaBits = 8;
    const int format = ChoosePixelFormat(dc, &descriptor);
    return format && SetPixelFormat(dc, format, &descriptor) ? format : 0;
}

/* The final combiner shows constant colour 0: A = B = C = 0 by their initial
 * state but A, so RGB = D = cc0 and alpha = G = cc0's alpha. */
static int drawConstantColour(void) {
    CombinerParameterfv combinerParameterfv =
        (CombinerParameterfv)(void (*)(void))wglGetProcAddress("glCombinerParameterfvNV");
    FinalCombinerInput finalCombinerInput =
        (FinalCombinerInput)(void (*)(void))wglGetProcAddress("glFinalCombinerInputNV");
    if (!combinerParameterfv || !finalCombinerInput) {
        printf("the combiners' entry points are missing\n");
        return 0;
    }
    const GLfloat colour[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    combinerParameterfv(GL_CONSTANT_COLOR0_NV, colour);
    finalCombinerInput(GL_VARIABLE_A_NV, GL_ZERO, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    finalCombinerInput(GL_VARIABLE_D_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_RGB);
    finalCombinerInput(GL_VARIABLE_G_NV, GL_CONSTANT_COLOR0_NV, GL_UNSIGNED_IDENTITY_NV, GL_ALPHA);
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glRectf(-1, -1, 1, 1);
    glDisable(GL_REGISTER_COMBINERS_NV);
    GLubyte pixel[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    printf("pixel %d %d %d %d\n", pixel[0], pixel[1], pixel[2], pixel[3]);
    return pixel[0] == 51 && pixel[1] == 102 && pixel[2] == 153 && pixel[3] == 255;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
    (void)previousInstance;
    (void)commandLine;
    (void)showCommand;
    HWND window = openWindow(instance);
    HDC dc = window ? GetDC(window) : NULL;
    HGLRC context = dc && choosePixelFormat(dc) ? wglCreateContext(dc) : NULL;
    if (!context || !wglMakeCurrent(dc, context)) {
        printf("no window or context\n");
        return 2;
    }
    ShowWindow(window, SW_SHOW);
    const char* extensions = (const char*)glGetString(GL_EXTENSIONS);
    const int offered = extensions && strstr(extensions, "GL_NV_register_combiners") != NULL;
    printf("GL_NV_register_combiners %s\n", offered ? "offered" : "missing");
    const int drawn = offered && drawConstantColour();
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    DestroyWindow(window);
    return drawn ? 0 : 1;
}
