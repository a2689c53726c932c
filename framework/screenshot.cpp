/*
 * Reads the window's pixels back from OpenGL, hands them to the file code for saving under the
 * first free name, and logs how it went.
 */
#include "framework/gl_window.h"

#include "framework/screenshot_file.h"
#include "log/error_log.h"

#include <new>

namespace {

void reportEveryNameTaken() { errorLog.logError("No space to save screenshot - 0-999 exist"); }

}  // namespace

void GLWindow::saveScreenshot() {
    char name[screenshotNameSize];
    if (!findFreeScreenshotName(name)) {
        reportEveryNameTaken();
        return;
    }
    errorLog.logInfo("Saving %s", name);

    // Widening each factor first keeps the product from overflowing int.
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    unsigned char* pixels = new (std::nothrow) unsigned char[pixelCount * 4];
    if (!pixels) {
        errorLog.logError("Unable to allocate memory for screen data");
        return;
    }
    // Rows arrive bottom first, the order that the file's header declares, so no flip is needed.
    // Four-byte pixels leave no row padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    swapRedAndBlue(pixels, pixelCount);
    const SaveOutcome outcome = saveScreenshotFile(name, width, height, pixels);
    delete[] pixels;
    if (outcome.failedStep == SaveStep::choosingName) {
        reportEveryNameTaken();
        return;
    }
    if (!outcome.saved()) {
        errorLog.logError("Unable to %s screenshot file %s: %s", saveStepVerb(outcome.failedStep), name,
                          fileErrorReason(outcome.errorCode));
        return;
    }
    // `name` may differ from the one logged above if that was taken meanwhile.
    errorLog.logInfo("Saved Screenshot: %s", name);
}
