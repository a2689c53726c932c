// The page's main: the program's WinMain runs as it is (SwapBuffers yields to
// the browser once per animation frame), then the page says how it ended.
#include "platform/win32_api/win32.h"
#include "platform/web/page.h"
#include "platform/web/surfaces.h"

int main() {
    page::say("The fire is burning. Click it to give it the keys: P pauses, U resumes, F1 saves a screenshot, "
              "Esc puts it out.");
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
    if (surfaces::webGLRefused()) {
        page::say("This browser offers no WebGL 2, which the fire needs, so it could not start. "
                  "The Error Log says what happened.");
    } else if (!page::framesShown()) {
        page::say("The fire could not start. The Error Log says why.");
    } else {
        page::say("The fire is out.");
    }
    return exitCode;
}
