// The program's entry point: start-up, the frame loop and the shutdown.
#include "app/frame.h"
#include "fire/demo_init.h"
#include "fire/gl_init.h"
#include "framework/gl_window.h"
#include "log/error_log.h"

namespace {

// A start-up that fails is reported as a failure; a run that ends by Esc, the
// close box or a closing signal ends with the quit message's 0.
const int startupFailedExitCode = 1;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    errorLog.open("Error Log.txt");
    if (!DemoInit()) {
        errorLog.logError("Demo Initiation failed");
        return startupFailedExitCode;
    }
    errorLog.logInfo("Demo Initiation Successful");
    if (!GLInit()) {
        errorLog.logError("OpenGL Initiation failed");
        return startupFailedExitCode;
    }
    errorLog.logInfo("OpenGL Initiation Successful");
    while (window.pumpMessages()) {
        UpdateFrame();
        RenderFrame();
    }
    DemoShutdown();
    errorLog.logInfo("Exiting...");
    return static_cast<int>(window.msg.wParam);
}
