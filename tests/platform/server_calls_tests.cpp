// x11::callServer on its own: a call is answered while the server is there,
// and fails without ending the process when the server goes away under it,
// whether Xlib notices the loss or a fault shows it; a fault while the server
// is there, and SIGSEGV or SIGBUS sent with kill, end the process as they
// would without the wrapper. Whatever the call did to the signal mask before
// a recovered fault, the thread has its own mask again after it (a signal
// blocked since before the connection opened stays blocked). Each case runs in a death-test child of its own,
// with a connection of its own: a loss is for the rest of a process.
#include "tests/support/gtest_xlib.h"

#include "platform/linux/x11/connection.h"
#include "platform/linux/x11/server_calls.h"
#include "platform/linux/windowing/termination_signals.h"

#include <csignal>
#include <functional>
#include <ostream>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child's callServer ended, as its exit code; `failed` takes either
// failure, and `killed` is the end by the case's signal.
enum Outcome { answered = 10, failedAfterTheCallEnded = 11, failedPartWay = 12, maskChanged = 13, failed, killed };

// The server closes the connection, as it does when it goes away: another
// client has it kill this one.
void serverHangsUp(Display* connection) {
    const ::Window owned = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    XSync(connection, False);
    Display* other = XOpenDisplay(nullptr);
    if (!other) _exit(2);
    XKillClient(other, owned);
    XSync(other, False);
    XCloseDisplay(other);
    // Everything the server still sent, then the end of the stream: the
    // server has closed its end. Bounded, so that a server that never closes
    // it fails the case instead of hanging it.
    char next = 0;
    for (;;) {
        pollfd ready = {x11::connectionSocket(), POLLIN, 0};
        if (poll(&ready, 1, 10000) != 1) _exit(6);
        if (recv(x11::connectionSocket(), &next, 1, 0) <= 0) return;
    }
}

// A real fault: a store into a page that may not be written.
void faultOnAnUnwritablePage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) _exit(3);
    *static_cast<volatile int*>(page) = 1;
}

struct ServerCallCase {
    const char* name;
    // Done before the call, with the connection open.
    std::function<void(Display*)> before;
    std::function<void(Display*)> inside;
    Outcome outcome;
    int signal = 0;
};

void PrintTo(const ServerCallCase& row, std::ostream* out) { *out << row.name; }

void nothing(Display*) {}

// What a driver may do on its way to the fault: block the signals that
// would end the process, the watchdog's among them.
void blockClosingSignals() {
    sigset_t closing;
    sigemptyset(&closing);
    for (int each : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) sigaddset(&closing, each);
    pthread_sigmask(SIG_BLOCK, &closing, nullptr);
}

bool sameMask(const sigset_t& first, const sigset_t& second) {
    for (int each = 1; each < NSIG; ++each) {
        if (sigismember(&first, each) != sigismember(&second, each)) return false;
    }
    return true;
}

const ServerCallCase serverCallCases[] = {
    {"AnsweredWhileTheServerIsThere", nothing, [](Display* c) { XSync(c, False); }, answered},
    // What Xlib's I/O error handler does when it finds the connection gone.
    {"ALossNotedInsideTheCallFailsIt", nothing, [](Display*) { x11::noteLostConnection(); }, failedAfterTheCallEnded},
    {"XlibFindsTheServerGone", nothing,
     [](Display* c) {
         serverHangsUp(c);
         XSync(c, False);
     },
     failed},
    {"AFaultAfterTheServerHungUpFailsTheCall", nothing,
     [](Display* c) {
         serverHangsUp(c);
         faultOnAnUnwritablePage();
     },
     failedPartWay},
    {"AFaultWithSignalsBlockedLeavesTheThreadsOwnMask", nothing,
     [](Display* c) {
         serverHangsUp(c);
         blockClosingSignals();
         faultOnAnUnwritablePage();
     },
     failedPartWay},
    {"AFaultWhileTheServerIsThereEndsTheProcess", nothing, [](Display*) { faultOnAnUnwritablePage(); }, killed,
     SIGSEGV},
    {"SIGSEGVSentAfterTheServerHungUpEndsTheProcess", nothing,
     [](Display* c) {
         serverHangsUp(c);
         kill(getpid(), SIGSEGV);
     },
     killed, SIGSEGV},
    {"SIGBUSSentAfterTheServerHungUpEndsTheProcess", nothing,
     [](Display* c) {
         serverHangsUp(c);
         kill(getpid(), SIGBUS);
     },
     killed, SIGBUS},
    {"SIGSEGVSentWhileTheServerIsThereEndsTheProcess", nothing, [](Display*) { kill(getpid(), SIGSEGV); }, killed,
     SIGSEGV},
    {"NoCallIsMadeOnceTheServerIsGone", [](Display*) { x11::noteLostConnection(); }, [](Display*) { _exit(4); },
     failedPartWay},
};

class ServerCall : public testing::TestWithParam<ServerCallCase> {};

// The child's end: how callServer answered, or the signal that ended it.
void runCase(const ServerCallCase& row) {
    // The sanitizers' fault reports would replace the plain end by the
    // signal that the wrapper hands a fault back to.
    std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGBUS, SIG_DFL);
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &own, nullptr);
    pthread_sigmask(SIG_BLOCK, nullptr, &own);
    Display* connection = x11::display();
    if (!connection) _exit(5);
    row.before(connection);
    bool callEnded = false;
    const bool result = x11::callServer([&] {
        row.inside(connection);
        callEnded = true;
    });
    sigset_t after;
    pthread_sigmask(SIG_BLOCK, nullptr, &after);
    if (!sameMask(own, after)) _exit(maskChanged);
    _exit(result ? answered : callEnded ? failedAfterTheCallEnded : failedPartWay);
}

TEST_P(ServerCall, EndsAsTheServerAndTheSignalSay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ServerCallCase& row = GetParam();
    // Xlib may notice the loss before any fault, or the driver fault first:
    // either way the call fails and the process goes on.
    const auto survivesAFailedCall = [](int status) {
        return WIFEXITED(status) &&
               (WEXITSTATUS(status) == failedAfterTheCallEnded || WEXITSTATUS(status) == failedPartWay);
    };
    if (row.outcome == killed) {
        EXPECT_EXIT(runCase(row), testing::KilledBySignal(row.signal), "");
    } else if (row.outcome == failed) {
        EXPECT_EXIT(runCase(row), survivesAFailedCall, "");
    } else {
        EXPECT_EXIT(runCase(row), testing::ExitedWithCode(row.outcome), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerCall, testing::ValuesIn(serverCallCases),
                         [](const testing::TestParamInfo<ServerCallCase>& info) { return info.param.name; });

// The watchdog a recovered fault arms and the first closing signal's
// deadline keep their own times: whichever comes first ends a process that
// hangs after both, and neither is put off by the other.
struct TwoDeadlinesCase {
    const char* name;
    bool signalFirst;
    int endingSignal;
    std::string standardError;
};

void PrintTo(const TwoDeadlinesCase& row, std::ostream* out) { *out << row.name; }

const std::string lostLine = "calorith: the connection to the X server was lost\n";
const std::string notEndedLine =
    "calorith: the run did not end within its time after the closing signal; it ends now, without its shutdown, "
    "so the log lacks the records after the last one written\n";

// The server gone: nothing is left to cut 5 s after the signal, and the
// signal's end 10 s after it comes after the watchdog's, 10 s after the loss.
// The signal first: its end comes before the watchdog's.
const TwoDeadlinesCase twoDeadlinesCases[] = {
    {"ALossThenASignal", false, SIGALRM, lostLine},
    {"ASignalThenALoss", true, SIGTERM, lostLine + notEndedLine},
};

void hangAfterBoth(const TwoDeadlinesCase& row) {
    std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGBUS, SIG_DFL);
    terminationSignals::catchSignals();
    Display* connection = x11::display();
    if (!connection) _exit(5);
    if (row.signalFirst) raise(SIGTERM);
    x11::callServer([&] {
        serverHangsUp(connection);
        faultOnAnUnwritablePage();
    });
    if (!row.signalFirst) raise(SIGTERM);
    for (;;) pause();
}

class TwoDeadlines : public testing::TestWithParam<TwoDeadlinesCase> {};

TEST_P(TwoDeadlines, TheEarlierEndsAProcessThatHangs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TwoDeadlinesCase& row = GetParam();
    EXPECT_EXIT(hangAfterBoth(row), testing::KilledBySignal(row.endingSignal), testing::Eq(row.standardError));
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoDeadlines, testing::ValuesIn(twoDeadlinesCases),
                         [](const testing::TestParamInfo<TwoDeadlinesCase>& info) { return info.param.name; });

}  // namespace
