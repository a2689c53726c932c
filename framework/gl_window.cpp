/*
 * Creates a Win32 window with an OpenGL rendering context, windowed or fullscreen, and takes both
 * down again. Creation runs in a fixed order, since each step needs the handle made before it:
 * class, display mode, window, device context, pixel format, rendering context, font. The handles
 * and the fullscreen flag are kept in the object, and teardown reads them to know what to give
 * back, in the reverse order. Drawing and swapBuffers belong between a successful create and
 * destroy.
 */
#include "framework/gl_window.h"

#include "log/error_log.h"

#include <cstring>

namespace {

const char* const windowClassName = "OpenGL";
// 96 glyphs from code 32 on cover the codes 32 to 127, the printable ASCII characters.
const int glyphCount = 96;
const int firstGlyph = 32;

PIXELFORMATDESCRIPTOR requestedPixelFormat(int colorBits, int depthBits, int stencilBits) {
    PIXELFORMATDESCRIPTOR descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    // Double buffering is what gives swapBuffers a back buffer to show.
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = BYTE(colorBits);
    // Alpha is asked for only with 32-bit colour, which leaves 24 bits for red, green and blue.
    descriptor.cAlphaBits = colorBits == 32 ? 8 : 0;
    descriptor.cDepthBits = BYTE(depthBits);
    descriptor.cStencilBits = BYTE(stencilBits);
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

}  // namespace

GLWindow window;

bool GLWindow::create(const char* title, int width, int height, int colorBits, int depthBits, int stencilBits,
                      int fullscreenMode) {
    this->title = title;
    this->width = width;
    this->height = height;
    this->colorBits = colorBits;
    this->depthBits = depthBits;
    this->stencilBits = stencilBits;
    // Settled before anything is made, because the display mode, the window style and the teardown
    // all depend on it.
    chooseFullscreen(fullscreenMode);
    hInstance = GetModuleHandleA(nullptr);
    if (!registerWindowClass()) return false;
    // enterFullscreen may itself fall back to windowed mode and still return true, so the steps
    // after it read the flag afresh.
    if (fullscreen && !enterFullscreen()) return false;
    if (!createWindowHandle()) return failCreate("Window Creation Error.");
    errorLog.logInfo("Window Created.");

    const PIXELFORMATDESCRIPTOR descriptor = requestedPixelFormat(colorBits, depthBits, stencilBits);
    hDC = GetDC(hWnd);
    if (!hDC) return failCreate("Can't Create a GL Device context.");
    errorLog.logInfo("DC Created");
    const int pixelFormat = ChoosePixelFormat(hDC, &descriptor);
    if (pixelFormat == 0) return failCreate("Can't Find a Suitable PixelFormat.");
    errorLog.logInfo("Pixel Format Found.");
    // A window's pixel format can be set only once, and it has to be set before wglCreateContext,
    // which makes a context for that format.
    if (!SetPixelFormat(hDC, pixelFormat, &descriptor)) return failCreate("Can't set the pixelformat.");
    errorLog.logInfo("Pixel Format set.");
    hRC = wglCreateContext(hDC);
    if (!hRC) return failCreate("Can't create a GL rendering context.");
    errorLog.logInfo("GL Rendering Context Created.");
    if (!makeCurrent()) {
        destroy();
        return false;
    }
    errorLog.logInfo("GL Rendering Context Activated.");

    describePixelFormat(pixelFormat);
    show();
    // Comes after makeCurrent because display lists are made in the current rendering context.
    buildFont();
    errorLog.logInfo("Font created successfully.");
    return true;
}

// A mode other than these three leaves the flag as it was.
void GLWindow::chooseFullscreen(int fullscreenMode) {
    if (fullscreenMode == fullscreenModeOn) fullscreen = true;
    if (fullscreenMode == windowedMode) fullscreen = false;
    if (fullscreenMode == askForFullscreen) {
        // Any answer but No means fullscreen, including the 0 that MessageBoxA returns when it
        // cannot show the box.
        fullscreen = MessageBoxA(nullptr, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen",
                                 MB_YESNO | MB_ICONQUESTION) != IDNO;
    }
}

bool GLWindow::registerWindowClass() {
    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    // CS_OWNDC gives the window a device context of its own for its whole life, so the pixel
    // format and the font selected in it are kept.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = windowClassName;
    if (!RegisterClassA(&windowClass)) {
        errorLog.logError("Failed to register the window class");
        return false;
    }
    errorLog.logInfo("Window Class Registered");
    return true;
}

bool GLWindow::enterFullscreen() {
    DEVMODEA screenSettings;
    std::memset(&screenSettings, 0, sizeof screenSettings);
    screenSettings.dmSize = sizeof screenSettings;
    screenSettings.dmPelsWidth = DWORD(width);
    screenSettings.dmPelsHeight = DWORD(height);
    screenSettings.dmBitsPerPel = DWORD(colorBits);
    // Windows heeds only the members named here; a size filled in above without its flag would be
    // ignored.
    screenSettings.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    // CDS_FULLSCREEN makes the change temporary: it is not saved as the user's setting, which lets
    // destroy go back to the saved mode.
    if (ChangeDisplaySettingsA(&screenSettings, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) return true;
    if (MessageBoxA(nullptr,
                    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
                    title, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        // Clearing the flag makes createWindowHandle choose the framed style and keeps destroy
        // from resetting a display mode that was never changed.
        fullscreen = false;
        return true;
    }
    errorLog.logError("Program Closed, As Fullscreen Mode Not Supported.");
    return false;
}

bool GLWindow::createWindowHandle() {
    DWORD exStyle = WS_EX_CLIENTEDGE;
    DWORD style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    if (fullscreen) {
        exStyle = WS_EX_APPWINDOW;
        style = WS_POPUP | WS_VISIBLE;
        // ShowCursor keeps a counter, so this call has to be matched by exactly one
        // ShowCursor(TRUE), which destroy makes while the flag is still set.
        ShowCursor(FALSE);
    }
    RECT outline = {0, 0, width, height};
    // Grows the rectangle by the frame and caption so that the client area, where OpenGL draws, is
    // width by height. With a border of 3 pixels on each side and a width of 640, left becomes -3
    // and right 643, and the window is made 646 wide.
    AdjustWindowRectEx(&outline, style, FALSE, exStyle);
    // The two clip styles keep OpenGL from drawing over sibling and child windows, and Windows
    // asks for them on a window with an OpenGL pixel format.
    hWnd = CreateWindowExA(exStyle, windowClassName, title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           outline.right - outline.left, outline.bottom - outline.top, nullptr, nullptr, hInstance,
                           nullptr);
    return hWnd != nullptr;
}

// A creation step failed after resources were taken: give them all back,
// then say which step it was.
bool GLWindow::failCreate(const char* message) {
    destroy();
    errorLog.logError(message);
    return false;
}

// Logs what was really obtained: ChoosePixelFormat returns the closest match, so the depths may
// differ from those requested.
void GLWindow::describePixelFormat(int pixelFormat) {
    PIXELFORMATDESCRIPTOR chosen;
    std::memset(&chosen, 0, sizeof chosen);
    DescribePixelFormat(hDC, pixelFormat, sizeof chosen, &chosen);
    errorLog.logNewLine();
    errorLog.logInfo("Window Size: (%d, %d)", width, height);
    errorLog.logInfo("Color Buffer Bits (R, G, B, A): (%d, %d, %d, %d)", chosen.cRedBits, chosen.cGreenBits,
                     chosen.cBlueBits, chosen.cAlphaBits);
    errorLog.logInfo("Depth Buffer Bits: %d", chosen.cDepthBits);
    errorLog.logInfo("Stencil Buffer Bits: %d", chosen.cStencilBits);
    errorLog.logNewLine();
}

void GLWindow::show() {
    ShowWindow(hWnd, SW_SHOW);
    SetForegroundWindow(hWnd);
    SetFocus(hWnd);
    errorLog.logInfo("Window Created!");
    errorLog.logNewLine();
}

void GLWindow::buildFont() {
    // Reserves consecutive list names, one a glyph. The list of a character c is fontBase + c -
    // 32, so 'A' (65) is at fontBase + 33.
    fontBase = glGenLists(glyphCount);
    // A negative height asks for characters 18 units high, without the internal leading that a
    // positive height would count in.
    HFONT font = CreateFontA(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Courier New");
    // The font is kept by no field: it stays selected in the window's device
    // context for the rest of the run.
    SelectObject(hDC, font);
    // Builds the lists from the font selected in hDC at this moment, so SelectObject has to come
    // first.
    wglUseFontBitmapsA(hDC, firstGlyph, glyphCount, fontBase);
}

// Also used by failCreate when creation stops halfway, so the release steps for the contexts and
// the window check their handle before using it.
void GLWindow::destroy() {
    // Has to come before the rendering context is released, as the call acts on the current
    // context.
    glDeleteLists(fontBase, glyphCount);
    // The text-mode list goes with the rendering context, and a key let go
    // after the window is gone never reaches it: a window made again (the
    // page lights the fire again in the same program) records its own list
    // and starts with no key held.
    textModeList = 0;
    for (bool& key : keys) key = false;
    if (fullscreen) {
        // A null mode returns the display to the settings saved in the registry, undoing
        // enterFullscreen.
        ChangeDisplaySettingsA(nullptr, 0);
        ShowCursor(TRUE);
    }
    errorLog.logNewLine();
    // The order matters: the rendering context goes before the device context it draws to,
    // ReleaseDC still needs the window, and a class cannot be unregistered while a window of it
    // exists.
    releaseRenderingContext();
    releaseDeviceContext();
    releaseWindowHandle();
    unregisterClass();
}

void GLWindow::releaseRenderingContext() {
    if (!hRC) return;
    // The context is detached from the thread before it is deleted, and a failure here is logged
    // without stopping the teardown.
    if (wglMakeCurrent(nullptr, nullptr)) {
        errorLog.logInfo("DC and RC released.");
    } else {
        errorLog.logError("Release of DC and RC Failed.");
    }
    if (wglDeleteContext(hRC)) {
        errorLog.logInfo("Rendering Context Released.");
    } else {
        errorLog.logError("Release Rendering Context Failed.");
    }
    // Cleared even when a step failed, so that another destroy does not release the same handle
    // twice.
    hRC = nullptr;
}

void GLWindow::releaseDeviceContext() {
    if (hDC && !ReleaseDC(hWnd, hDC)) {
        errorLog.logError("Release of Device Context Failed.");
    } else {
        errorLog.logInfo("Device Context Released.");
    }
    hDC = nullptr;
}

void GLWindow::releaseWindowHandle() {
    // DestroyWindow sends its messages to WindowProc before it returns, so the procedure still
    // runs while the object is partly taken down.
    if (hWnd && !DestroyWindow(hWnd)) {
        errorLog.logError("Could not release hWnd");
    } else {
        errorLog.logInfo("hWnd released.");
    }
    hWnd = nullptr;
}

void GLWindow::unregisterClass() {
    if (!UnregisterClassA(windowClassName, hInstance)) {
        errorLog.logError("Could Not Unregister Class.");
        hInstance = nullptr;
    } else {
        errorLog.logInfo("Class unregistered.");
    }
}

void GLWindow::swapBuffers() { SwapBuffers(hDC); }
