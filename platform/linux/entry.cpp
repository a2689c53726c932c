#include "platform/linux/command_line.h"
#include "platform/linux/fonts/fonts.h"
#include "platform/linux/win32.h"
#include "platform/linux/windowing/termination_signals.h"

int main(int argc, char** argv) {
    const commandLine::Answer answer = commandLine::answer(argc, argv, stdout, stderr);
    if (!answer.runTheProgram) return answer.exitCode;
    terminationSignals::catchSignals();
    fonts::warmUpMatching();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
}
