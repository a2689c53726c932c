// fontconfig's set-up (its configuration files and caches) overlaps the X
// connection and the GL driver's load: it touches neither X nor GL, and
// nothing else runs on its thread.
#include "platform/linux/fonts/fonts.h"

#include <fontconfig/fontconfig.h>

#include <csignal>
#include <pthread.h>
#include <thread>

namespace fonts {
namespace {

// Joined before the process's other statics go, even when the program ends
// without ever matching a font.
struct WarmUp {
    std::thread thread;
    ~WarmUp() { await(); }
    void await() {
        if (thread.joinable()) thread.join();
    }
};

WarmUp warmUp;

}  // namespace

void warmUpMatching() {
    if (warmUp.thread.joinable()) return;
    // Signals stay with the program's own thread.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        warmUp.thread = std::thread([] { FcInit(); });
    } catch (...) {
        // No thread: matchFile sets fontconfig up itself.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void awaitWarmUp() { warmUp.await(); }

}  // namespace fonts
