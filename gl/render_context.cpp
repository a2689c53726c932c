/*
 * Binds the object's two handles as current and logs a refusal.
 */
#include "gl/render_context.h"

#include "log/error_log.h"

bool RenderContext::makeCurrent() {
    if (!wglMakeCurrent(hDC, hRC)) {
        errorLog.logError("Unable to change current context");
        return false;
    }
    return true;
}
