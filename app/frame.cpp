/*
 * Runs one turn of the loop on the shared window, timer and fpsCounter objects. The frame rate is
 * drawn last, over the fire, and all drawing has to come before the swap that shows it.
 */
#include "app/frame.h"

#include "fire/display_pass.h"
#include "fire/fire_step.h"
#include "framework/gl_window.h"
#include "gl/pbuffer.h"
#include "timing/fps_counter.h"
#include "timing/timer.h"

namespace {

const int pauseKey = 'P';
const int resumeKey = 'U';
const int screenshotKey = VK_F1;
const int quitKey = VK_ESCAPE;

void drawFrameRate() {
    glColor4f(1, 1, 0, 1);
    window.beginTextMode();
    window.print(0, 28, "FPS: %.2f", static_cast<double>(fpsCounter.fps));
    window.endTextMode();
    glColor4f(1, 1, 1, 1);
}

}  // namespace

void UpdateFrame() {
    window.updateMouse();
    if (window.keys[pauseKey]) timer.pause();
    if (window.keys[resumeKey]) timer.unpause();
}

void RenderFrame() {
    updateFire();
    drawFire();
    fpsCounter.update();
    drawFrameRate();
    // Clearing the flag keeps the following frames from saving again until the key is reported
    // anew.
    if (window.keys[screenshotKey]) {
        window.saveScreenshot();
        window.keys[screenshotKey] = false;
    }
    window.swapBuffers();
    window.checkGLError();
    if (window.keys[quitKey]) PostQuitMessage(0);
}

void DemoShutdown() {
    pbuffer.destroy();
    window.destroy();
}
