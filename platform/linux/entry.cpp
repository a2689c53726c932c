#include "platform/linux/command_line.h"
#include "platform/linux/descriptors.h"
#include "platform/linux/fonts/fonts.h"
#include "platform/win32_api/win32.h"
#include "platform/linux/windowing/termination_signals.h"

#include <csignal>
#include <malloc.h>

namespace {

// glibc raises its threshold for serving a block by mmap each time such a
// block is freed; the GL driver's compilers free many at start-up, and the
// later large blocks then come from the heap and leave it holed for the rest
// of the run (about 0.6 MiB of the peak resident memory). Fixed at the
// default, every block from 128 KiB up is mapped and given back whole. The
// frame loop allocates no such block.
const int mappedBlockBytes = 128 * 1024;

}  // namespace

int main(int argc, char** argv) {
    const bool outputClosed = descriptors::openClosedStandardStreams();
    // A write past the file-size limit then fails with EFBIG, which the file
    // calls report as a full disk, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const commandLine::Answer answer = commandLine::answer(argc, argv, outputClosed ? nullptr : stdout, stderr);
    if (!answer.runTheProgram) return answer.exitCode;
    mallopt(M_MMAP_THRESHOLD, mappedBlockBytes);
    terminationSignals::catchSignals();
    fonts::warmUpMatching();
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW);
}
