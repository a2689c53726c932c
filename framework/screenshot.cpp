#include "framework/gl_window.h"

#include "framework/screenshot_file.h"
#include "log/error_log.h"

#include <new>

void GLWindow::saveScreenshot() {
    char name[screenshotNameSize];
    std::FILE* file = nullptr;
    const NameClaim claim = claimScreenshotFile(name, file);
    if (claim == NameClaim::allTaken) {
        errorLog.logError("No space to save screenshot - 0-999 exist");
        return;
    }
    errorLog.logInfo("Saving %s", name);

    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    unsigned char* pixels = new (std::nothrow) unsigned char[pixelCount * 4];
    if (!pixels) {
        if (file) {
            // The claim made the file; an empty one must not hold the name.
            std::fclose(file);
            std::remove(name);
        }
        errorLog.logError("Unable to allocate memory for screen data");
        return;
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    swapRedAndBlue(pixels, pixelCount);

    if (!file) {
        errorLog.logError("Unable to create screenshot file %s", name);
        delete[] pixels;
        return;
    }
    writeTgaImage(file, width, height, pixels);
    std::fclose(file);
    delete[] pixels;
    errorLog.logInfo("Saved Screenshot: %s", name);
}
