// The program's one window with its OpenGL context, the message pump that
// feeds the frame loop, the input state the frame code polls, and the
// services drawn on it: text, screenshots and GL error reports.
#pragma once

#include "gl/render_context.h"

enum FullscreenMode { windowedMode = 0, fullscreenModeOn = 1, askForFullscreen = 2 };

class GLWindow : public RenderContext {
public:
    bool create(const char* title, int width, int height, int colorBits, int depthBits, int stencilBits,
                int fullscreenMode);
    void destroy();
    bool pumpMessages();
    void updateMouse();
    void swapBuffers();
    void releaseHeldKeys();

    void beginTextMode();
    void print(int x, int y, const char* format, ...);
    void endTextMode();

    void saveScreenshot();
    void checkGLError();

    HWND hWnd;
    HINSTANCE hInstance;
    MSG msg;
    const char* title;
    int width;
    int height;
    int colorBits;
    int depthBits;
    int stencilBits;
    bool fullscreen = true;
    GLuint fontBase;
    GLuint textModeList;
    bool keys[256];
    int oldMouseX;
    int oldMouseY;
    int mouseX;
    int mouseY;
    bool leftButtonDown;
    bool rightButtonDown;

private:
    // A key pressed and released within one drain stays down for the frame
    // after it and is let go when the next drain begins.
    bool pressedInThisDrain[256];
    bool releaseAtNextDrain[256];
    // The pointer is asked for only after a message that says it moved over
    // the window: under Wine every ask is a server round trip.
    bool pointerMayHaveMoved = true;

    void chooseFullscreen(int fullscreenMode);
    bool registerWindowClass();
    bool enterFullscreen();
    bool createWindowHandle();
    bool failCreate(const char* message);
    void describePixelFormat(int pixelFormat);
    void show();
    void buildFont();
    void releaseRenderingContext();
    void releaseDeviceContext();
    void releaseWindowHandle();
    void unregisterClass();
    void recordInput(const MSG& message);
    void releaseTappedKeys();
    void buildTextModeList();
};

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

extern GLWindow window;
