// The baseline for the start-up figure: the least a GLX program does before
// its first frame is on the screen. It opens a 320 x 240 window, makes a
// double-buffered context current, clears and swaps once, and waits until
// the X server has taken the frame.
#include "bench/glx_window.h"

#include <GL/gl.h>

int main() {
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              None};
    bench::GlxWindow opened;
    if (!bench::openGlxWindow("minimal_glx", attributes, 320, 240, opened)) return 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glXSwapBuffers(opened.display, opened.window);
    XSync(opened.display, False);
    bench::closeGlxWindow(opened);
    return 0;
}
