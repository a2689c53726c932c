/*
 * Answers the layer's questions about which calls fail, what the clock reads and what GL reports,
 * from settings that a test makes directly or through CALORITH_* variables. The setters write one
 * shared SeamState, and the query functions read it, some using it up as they go: call counts
 * rise, injected errors are taken off a queue. The environment is loaded once, at the first clock
 * reading or at static initialisation, whichever comes first. The nothrow operator new
 * replacements at the end keep their countdown in two plain globals instead.
 */
#include <cstring>
#include "platform/linux/seams/seams.h"
#include "platform/linux/seams/seams_control.h"

#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace seams {
namespace {

// Default values mean normal behaviour, so a fresh object is also the reset state. A frozen clock
// takes precedence over a pending start, and a pending start over an offset already set.
struct SeamState {
    std::map<std::string, int> callCounts;
    std::set<std::string> failingAlways;
    std::map<std::string, std::set<int>> failingNth;
    bool clockFrozen = false;
    bool clockOffsetSet = false;
    std::uint32_t frozenClock = 0;
    std::uint32_t clockStart = 0;
    bool clockStartPending = false;
    std::uint32_t clockOffset = 0;
    std::set<std::string> hiddenExtensions;
    std::map<unsigned, int> limits;
    std::deque<unsigned> glErrors;
    int messageBoxAnswer = 0;
    std::map<std::string, unsigned> stallSeconds;
};

// A function-local static, so it is constructed on first use even when another file's static
// initialiser gets here first.
SeamState& state() {
    static SeamState instance;
    return instance;
}

// Counted outside SeamState: operator new must not allocate to find it.
int allocationsUntilFailure = 0;
std::size_t failingAllocationSize = 0;  // 0: allocations of every size count

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits at commas and spaces alike and skips empty pieces, so "a, b" gives "a" and "b". The
// terminating null closes the last item before the loop returns.
template <typename Each>
void forEachItem(const char* text, Each each) {
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == ' ' || *p == '\0') {
            if (!trimmed(item).empty()) each(trimmed(item));
            item.clear();
            if (*p == '\0') return;
        } else {
            item += *p;
        }
    }
}

// Items of the form "name=value"; others are passed over.
template <typename Each>
void forEachSetting(const char* text, Each each) {
    forEachItem(text, [&](const std::string& item) {
        const auto equals = item.find('=');
        if (equals != std::string::npos) each(item.substr(0, equals), item.substr(equals + 1));
    });
}

// Base 0 takes the base from the prefix: "0x84E2" gives 34018, "10" gives 10, and "010" is octal,
// 8. Text without a number gives 0.
unsigned long parseNumber(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 0); }

// The environment's settings hold from the first seam consulted, even when
// that happens during static initialisation, before this file's own
// initialisers have run: the global timer's reset reads the clock then.
void loadEnvironmentOnce() {
    // The static makes later calls do nothing, so settings cleared by resetAll stay cleared unless
    // loadFromEnvironment is called again.
    static const bool loaded = (loadFromEnvironment(), true);
    (void)loaded;
}

// Loads the settings during static initialisation for programs that have not read the clock by
// then.
struct EnvironmentLoader {
    EnvironmentLoader() { loadEnvironmentOnce(); }
} environmentLoader;

}  // namespace

bool callFails(const char* callName) {
    SeamState& s = state();
    // Counted before any decision, so failing calls count too, and the first call is number 1:
    // with "name#2" only the second returns true.
    const int count = ++s.callCounts[callName];
    if (s.failingAlways.count(callName)) return true;
    const auto nth = s.failingNth.find(callName);
    return nth != s.failingNth.end() && nth->second.count(count) > 0;
}

std::uint32_t adjustClock(std::uint32_t realMilliseconds) {
    loadEnvironmentOnce();
    SeamState& s = state();
    if (s.clockFrozen) return s.frozenClock;
    if (s.clockStartPending) {
        // The offset is fixed at the first reading, and unsigned arithmetic lets it wrap. With a
        // start of 4294962296 and a real reading of 1000, the offset is 4294961296; at a real
        // 6000, five seconds later, the sum passes 2^32 and the program reads 0.
        s.clockOffset = s.clockStart - realMilliseconds;
        s.clockStartPending = false;
        s.clockOffsetSet = true;
    }
    return s.clockOffsetSet ? realMilliseconds + s.clockOffset : realMilliseconds;
}

bool extensionHidden(const char* extensionName) { return state().hiddenExtensions.count(extensionName) > 0; }

bool limitOverridden(unsigned pname, int* value) {
    const auto found = state().limits.find(pname);
    if (found == state().limits.end()) return false;
    *value = found->second;
    return true;
}

// Hands out each injected code once, in the order injected, then 0.
unsigned takeInjectedGLError() {
    auto& errors = state().glErrors;
    if (errors.empty()) return 0;
    const unsigned code = errors.front();
    errors.pop_front();
    return code;
}

int messageBoxAnswer() { return state().messageBoxAnswer; }

// A signal the process catches meanwhile does not cut the wait short.
void stallCall(const char* callName) {
    const auto stall = state().stallSeconds.find(callName);
    if (stall != state().stallSeconds.end()) std::this_thread::sleep_for(std::chrono::seconds(stall->second));
}

void resetAll() {
    // Replacing the whole object also returns the clock to real time and call counts to zero. The
    // allocation countdown lives outside it and is cleared separately.
    state() = SeamState();
    allocationsUntilFailure = 0;
    failingAllocationSize = 0;
}

int callsMade(const std::string& callName) {
    const auto found = state().callCounts.find(callName);
    return found == state().callCounts.end() ? 0 : found->second;
}

void failCall(const std::string& callSpec) {
    const auto hash = callSpec.find('#');
    if (hash == std::string::npos) {
        state().failingAlways.insert(callSpec);
    } else {
        // N is compared with the count since the last reset, not since this call: after three
        // calls, "name#2" no longer matches.
        state().failingNth[callSpec.substr(0, hash)].insert(std::atoi(callSpec.c_str() + hash + 1));
    }
}

void setClock(std::uint32_t milliseconds) {
    state().clockFrozen = true;
    state().frozenClock = milliseconds;
}

// Takes effect only while setClock holds the clock frozen.
void advanceClock(std::uint32_t milliseconds) { state().frozenClock += milliseconds; }

void startClockAt(std::uint32_t milliseconds) {
    state().clockFrozen = false;
    state().clockStart = milliseconds;
    // Only marks the start; adjustClock works out the offset at the next reading, so time passing
    // before then does not count.
    state().clockStartPending = true;
}

void useRealClock() {
    state().clockFrozen = false;
    state().clockOffsetSet = false;
    state().clockStartPending = false;
}

void hideExtension(const std::string& extensionName) { state().hiddenExtensions.insert(extensionName); }
void setLimit(unsigned pname, int value) { state().limits[pname] = value; }
void injectGLError(unsigned code) { state().glErrors.push_back(code); }
void setMessageBoxAnswer(int answer) { state().messageBoxAnswer = answer; }
void stallCalls(const std::string& callName, unsigned seconds) { state().stallSeconds[callName] = seconds; }
void failAllocation(int nth, std::size_t size) {
    allocationsUntilFailure = nth;
    failingAllocationSize = size;
}

void loadFromEnvironment() {
    if (const char* calls = std::getenv("CALORITH_FAIL")) forEachItem(calls, failCall);
    // The setters called here add to or overwrite what is already set; nothing is reset first.
    if (const char* start = std::getenv("CALORITH_CLOCK_START")) startClockAt(std::uint32_t(parseNumber(start)));
    if (const char* hidden = std::getenv("CALORITH_HIDE_EXTENSIONS")) forEachItem(hidden, hideExtension);
    if (const char* limits = std::getenv("CALORITH_LIMITS")) {
        forEachSetting(limits, [](const std::string& name, const std::string& value) {
            // The limit's name may be hexadecimal, but its value is read as decimal.
            setLimit(unsigned(parseNumber(name)), std::atoi(value.c_str()));
        });
    }
    if (const char* allocation = std::getenv("CALORITH_FAIL_ALLOCATION")) {
        const char* count = std::strchr(allocation, '#');
        if (count) {
            // atol stops at the '#', so "2048#2" gives size 2048 and count 2. Without a '#', the
            // number is the count and every size matches.
            failAllocation(std::atoi(count + 1), std::size_t(std::atol(allocation)));
        } else {
            failAllocation(std::atoi(allocation));
        }
    }
    if (const char* errors = std::getenv("CALORITH_GL_ERRORS"))
        forEachItem(errors, [](const std::string& item) { injectGLError(unsigned(parseNumber(item))); });
    if (const char* answer = std::getenv("CALORITH_MESSAGEBOX_ANSWER")) setMessageBoxAnswer(std::atoi(answer));
    if (const char* stalls = std::getenv("CALORITH_STALL")) {
        forEachSetting(stalls, [](const std::string& name, const std::string& value) {
            stallCalls(name, unsigned(parseNumber(value)));
        });
    }
}

}  // namespace seams

// The program allocates its working blocks with nothrow new; in test builds
// these replacements let a test make the chosen one fail.
static bool nothrowAllocationFails(std::size_t size) {
    // Zero means disarmed. Only nothrow allocations come through here, so the ordinary ones made
    // by the maps and strings above do not use up the count.
    if (seams::allocationsUntilFailure <= 0) return false;
    if (seams::failingAllocationSize != 0 && size != seams::failingAllocationSize) return false;
    // Armed with 2, the first matching allocation lowers the count to 1 and succeeds; the second
    // reaches 0 and fails, which also disarms it.
    return --seams::allocationsUntilFailure == 0;
}

// The blocks come from the ordinary operator new, so that the ordinary
// operator delete is the one that may release them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (nothrowAllocationFails(size)) return nullptr;
    try {
        // The ordinary operator new reports failure by throwing, which a noexcept function must
        // turn into null.
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (nothrowAllocationFails(size)) return nullptr;
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
