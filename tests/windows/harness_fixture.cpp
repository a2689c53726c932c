// A small Win32 program that proves the whole-run harness under Wine while
// calorith.exe cannot run there yet: a 320 x 240 window through the same
// OpenGL interposition, which draws a made-up fire (blue 0, green the square
// of red, hot rows at the bottom, moving unless paused) under a yellow line
// of text from wglUseFontBitmapsA. It logs every key it handles and every GL
// error it sees to "Error Log.txt", so the log shows which keys reached it.
// P pauses, U resumes, F1 saves screen000.tga, Esc and the close box end it.
#include "platform/windows/interposition.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The raster image, the projection, the client area and the screenshot header all take their size
// from these two, so they change together.
const int width = 320;
const int height = 240;
const char* const title = "Calorith harness fixture";

// State shared between the main loop and windowProcedure, which Windows calls with no pointer of
// ours: key messages set paused and running there, and drawFrame and the loop read them
// afterwards.
struct Fixture {
    std::FILE* log = nullptr;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    GLuint fontBase = 0;
    bool paused = false;
    bool running = true;
    int phase = 0;
    int screenshots = 0;
};

Fixture fixture;

// The format may consume at most the one unsigned value; without a placeholder the value is
// ignored. Flushing at once lets the log be read while the program still runs.
void logLine(const char* format, unsigned value = 0) {
    std::fprintf(fixture.log, format, value);
    std::fputc('\n', fixture.log);
    std::fflush(fixture.log);
}

// Heat falls by 1.3 a row and a sine of up to 24 either way ripples it. Row 100 gives 125 plus the
// wave; the top row, 239, gives about -56 plus the wave, so it clamps to 0.
int redAt(int x, int rowFromBottom) {
    const double wave = 24 * std::sin(x / 9.0 + fixture.phase / 3.0);
    const double red = 255 - rowFromBottom * 1.3 + wave;
    return red < 0 ? 0 : red > 255 ? 255 : int(red);
}

void drawFrame() {
    std::vector<GLubyte> pixels(std::size_t(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            GLubyte* pixel = &pixels[(std::size_t(row) * width + x) * 3];
            const int red = redAt(x, row);
            pixel[0] = GLubyte(red);
            // Integer form of red * red / 255, rounded to nearest: 128 gives 33023 / 510 = 64, and
            // 255 gives 255.
            pixel[1] = GLubyte((2 * red * red + 255) / 510);
            pixel[2] = 0;
        }
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so without this reset the projections would pile up
    // frame after frame.
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glRasterPos2i(0, 0);
    glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const char text[] = "Harness fixture 60.0 FPS";
    // The colour must come before glRasterPos2i, which latches it for the glyph bitmaps.
    glColor3f(1, 1, 0);
    glRasterPos2i(8, height - 22);
    // Character codes are added to the list base, and the first list holds code 32: 'H' (72) calls
    // fontBase + 40.
    glListBase(fixture.fontBase - 32);
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    SwapBuffers(fixture.dc);
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) logLine("<!> GL error 0x%X", error);
    // A paused fixture still draws, but with the same phase, so its picture stands still.
    if (!fixture.paused) ++fixture.phase;
}

void saveScreenshot() {
    char name[32];
    // The number advances even when the file cannot be opened.
    std::snprintf(name, sizeof name, "screen%03d.tga", fixture.screenshots++);
    std::vector<GLubyte> pixels(std::size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
    // Uncompressed 32-bit TGA, sizes low byte first: 320 is 64 + 1 * 256. The last 0 puts the
    // origin at the bottom left, matching the row order of glReadPixels, and BGRA is the order TGA
    // stores.
    const unsigned char header[18] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, 32, 0};
    std::FILE* file = std::fopen(name, "wb");
    if (!file) return;
    std::fwrite(header, 1, sizeof header, file);
    std::fwrite(pixels.data(), 1, pixels.size(), file);
    std::fclose(file);
    std::fprintf(fixture.log, "<-> Saved Screenshot: %s\n", name);
    std::fflush(fixture.log);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (lParam & (1L << 30)) return 0;  // held: a repeat
        logLine("<-> Key 0x%02X", unsigned(wParam));
        if (wParam == 'P') fixture.paused = true;
        if (wParam == 'U') fixture.paused = false;
        if (wParam == VK_F1) saveScreenshot();
        if (wParam == VK_ESCAPE) fixture.running = false;
        return 0;
    // Handled here because DefWindowProcA would destroy the window at once, before WinMain has
    // released the context and DC.
    case WM_CLOSE:
        logLine("<-> Close box");
        fixture.running = false;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The order matters: the pixel format precedes the context, which must be current before lists are
// made, and the font must be selected before wglUseFontBitmapsA reads it from the DC.
bool openWindow(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "CalorithHarnessFixture";
    if (!RegisterClassA(&windowClass)) return false;
    // Grows the rectangle by the borders and title bar so that the client area stays 320 x 240;
    // left and top turn negative, hence the subtractions below.
    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    fixture.window =
        CreateWindowA(windowClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!fixture.window) return false;
    fixture.dc = GetDC(fixture.window);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    if (!SetPixelFormat(fixture.dc, ChoosePixelFormat(fixture.dc, &format), &format)) return false;
    fixture.context = wglCreateContext(fixture.dc);
    if (!fixture.context || !wglMakeCurrent(fixture.dc, fixture.context)) return false;
    fixture.fontBase = glGenLists(96);
    HFONT font = CreateFontA(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Courier New");
    SelectObject(fixture.dc, font);
    if (!wglUseFontBitmapsA(fixture.dc, 32, 96, fixture.fontBase)) return false;
    ShowWindow(fixture.window, SW_SHOW);
    SetForegroundWindow(fixture.window);
    SetFocus(fixture.window);
    return true;
}

}  // namespace

// Exits with 2 without a log, 1 without a window and 0 after a normal end.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    fixture.log = std::fopen("Error Log.txt", "w");
    if (!fixture.log) return 2;
    if (!openWindow(instance)) {
        logLine("<!> The fixture's window could not be made");
        return 1;
    }
    logLine("<-> Fixture running");
    while (fixture.running) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Messages may just have cleared running, in which case no further frame is drawn.
        if (fixture.running) drawFrame();
        Sleep(15);
    }
    // The lists go while their context is still current, then the context, the DC and the window
    // that owns it.
    glDeleteLists(fixture.fontBase, 96);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(fixture.context);
    ReleaseDC(fixture.window, fixture.dc);
    DestroyWindow(fixture.window);
    logLine("<-> Fixture ended");
    std::fclose(fixture.log);
    return 0;
}
