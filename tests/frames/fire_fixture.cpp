/*
 * Runs the program's own initialisation in the test process and reads back what it left: texture
 * bytes, window pixels, combiner state and the log. startProgram has to come first, since logText
 * dereferences the directory it creates and the read-backs need its window and contexts. The GL
 * readers make the context they need current themselves and finish in the window's context.
 */
#include "tests/frames/fire_fixture.h"

#include "fire/demo_init.h"
#include "fire/fire_data.h"
#include "fire/gl_init.h"
#include "framework/gl_window.h"
#include "gl/pbuffer.h"
#include "log/error_log.h"
#include "platform/linux/handles.h"
#include "platform/linux/x11/connection.h"
#include "tests/support/program_run.h"

#include <cstdlib>
#include <unistd.h>

namespace fire_testing {

namespace {

testing_support::TemporaryDirectory* workingDirectory = nullptr;
Field startupField{};

PROC lookUp(const char* name) { return wglGetProcAddress(name); }

}  // namespace

bool startProgram() {
    // The static's initialiser runs a single time, so a failed start is remembered and later calls
    // return the same false.
    static const bool started = [] {
        workingDirectory = new testing_support::TemporaryDirectory;
        std::atexit([] { delete workingDirectory; });
        // The log is opened by a relative name, so the directory change has to come before it for
        // logText to find the file.
        if (chdir(workingDirectory->path().c_str()) != 0) return false;
        errorLog.open("Error Log.txt");
        if (!DemoInit() || !GLInit()) return false;
        startupField = readTexture(fireTexture);
        return true;
    }();
    return started;
}

const Field& fieldAtStartup() { return startupField; }

Field readTexture(GLuint texture) {
    window.makeCurrent();
    Field field{};
    glBindTexture(GL_TEXTURE_2D, texture);
    // With alignment 1 the rows follow each other without padding, so a texel lies at row * width
    // + column.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, field.data());
    return field;
}

std::vector<std::uint8_t> readWindow() {
    window.makeCurrent();
    std::vector<std::uint8_t> pixels(std::size_t(window.width) * window.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// What the X server shows in the window's client area, as RGBA bytes,
// bottom row first like a GL read-back.
std::vector<std::uint8_t> presentedWindow() {
    Display* display = x11::display();
    // Waits until the server has handled the requests sent so far, so the image includes them.
    XSync(display, False);
    XImage* image = XGetImage(display, window.hWnd->xWindow, 0, 0, 320, 240, AllPlanes, ZPixmap);
    std::vector<std::uint8_t> rgba(320 * 240 * 4);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // X counts rows from the top: image row 0 goes to output row 239, and image row 239 to
            // output row 0.
            std::uint8_t* out = &rgba[((239 - y) * 320 + x) * 4];
            out[0] = std::uint8_t(pixel >> 16);
            out[1] = std::uint8_t(pixel >> 8);
            out[2] = std::uint8_t(pixel);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return rgba;
}

combiner_model::State pbufferProgram() {
    pbuffer.makeCurrent();
    const combiner_model::State state = combiner_model::State::fromCurrentContext(lookUp);
    window.makeCurrent();
    return state;
}

combiner_model::State windowProgram() {
    window.makeCurrent();
    return combiner_model::State::fromCurrentContext(lookUp);
}

std::string logText() { return testing_support::readFile(workingDirectory->file("Error Log.txt")); }

}  // namespace fire_testing
