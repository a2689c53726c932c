#include "platform/linux/windowing/termination_signals.h"
#include "platform/linux/win32.h"

int main() {
    termination::catchSignals();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
}
