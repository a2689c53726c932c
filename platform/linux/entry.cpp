#include "platform/linux/command_line.h"
#include "platform/linux/descriptors.h"
#include "platform/linux/fonts/fonts.h"
#include "platform/win32_api/win32.h"
#include "platform/linux/windowing/termination_signals.h"

#include <csignal>

int main(int argc, char** argv) {
    const bool outputClosed = descriptors::openClosedStandardStreams();
    // A write past the file-size limit then fails with EFBIG, which the file
    // calls report as a full disk, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const commandLine::Answer answer = commandLine::answer(argc, argv, outputClosed ? nullptr : stdout, stderr);
    if (!answer.runTheProgram) return answer.exitCode;
    terminationSignals::catchSignals();
    if (descriptors::roomForHelpers()) fonts::warmUpMatching();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
}
