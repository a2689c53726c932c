// fontconfig's set-up (its configuration files and caches) overlaps the X
// connection and the GL driver's load: it touches neither X nor GL, and
// nothing else runs on its thread.
#include "platform/linux/fonts/fonts.h"

#include <fontconfig/fontconfig.h>

#include <csignal>
#include <pthread.h>

namespace fonts {
namespace {

void* setUpFontconfig(void*) {
    FcInit();
    return nullptr;
}

// Joined before the process's other statics go, even when the program ends
// without ever matching a font. A plain thread, so that a process without a
// thread to spare (no descriptor, no memory) goes on without one instead of
// unwinding an exception.
struct WarmUp {
    pthread_t thread{};
    bool running = false;
    ~WarmUp() { await(); }
    void await() {
        if (running) pthread_join(thread, nullptr);
        running = false;
    }
};

WarmUp warmUp;

}  // namespace

void warmUpMatching() {
    if (warmUp.running) return;
    // Signals stay with the program's own thread.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    // Without a thread, matchFile sets fontconfig up itself.
    warmUp.running = pthread_create(&warmUp.thread, nullptr, setUpFontconfig, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void awaitWarmUp() { warmUp.await(); }

}  // namespace fonts
