// The page's main: the program's WinMain runs as it is (SwapBuffers yields to
// the browser once per animation frame), then the page says how it ended and,
// after a run that burned, offers to light the fire again.
#include "platform/win32_api/win32.h"
#include "platform/web/page.h"
#include "platform/web/surfaces.h"

namespace {

// Says how a run ended; true when it burned and may be lit again.
bool sayHowItEnded() {
    if (surfaces::webGLLost()) {
        page::say("The browser took the fire's WebGL context away (the Error Log says when); the fire lights "
                  "again as soon as the browser gives it back.");
        return true;
    }
    if (surfaces::webGLRefused()) {
        page::say("This browser offers no WebGL 2, which the fire needs, so it could not start. "
                  "The Error Log says what happened.");
        return false;
    }
    if (!page::framesShown()) {
        page::say("The fire could not start. The Error Log says why.");
        return false;
    }
    page::say("The fire is out.");
    return true;
}

}  // namespace

int main() {
    for (;;) {
        page::runStarts();
        const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
        page::keepTheFolder();
        if (!sayHowItEnded()) return exitCode;
        if (surfaces::webGLLost()) {
            page::waitForContextBack();
            surfaces::rebuildAfterLoss();
        } else {
            page::waitForRelight();
        }
    }
}
