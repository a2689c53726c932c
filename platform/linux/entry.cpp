#include "platform/linux/fonts/fonts.h"
#include "platform/linux/win32.h"
#include "platform/linux/windowing/termination_signals.h"

int main() {
    terminationSignals::catchSignals();
    fonts::warmUpMatching();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
}
