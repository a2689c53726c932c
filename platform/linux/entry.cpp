#include "platform/linux/descriptors.h"
#include "platform/linux/win32.h"
#include "platform/linux/windowing/termination_signals.h"

#include <csignal>

int main() {
    descriptors::openClosedStandardStreams();
    // A write past the file-size limit then fails with EFBIG, which the file
    // calls report as a full disk, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    terminationSignals::catchSignals();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
}
