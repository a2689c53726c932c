#include "gl/render_context.h"

#include "log/error_log.h"

// A bind of what is bound already is skipped: the display pass asks for the
// window's context every frame, and under Wine a bind is a driver call.
bool RenderContext::makeCurrent() {
    if (hRC && wglGetCurrentContext() == hRC && wglGetCurrentDC() == hDC) return true;
    if (!wglMakeCurrent(hDC, hRC)) {
        errorLog.logError("Unable to change current context");
        return false;
    }
    return true;
}
