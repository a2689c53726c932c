// winmm's millisecond clock: milliseconds since an arbitrary start, as an
// unsigned 32-bit count that wraps after about 49.7 days; and kernel32's
// Sleep.
#include "platform/linux/seams/seams.h"
#include "platform/win32_api/win32.h"

#include <cerrno>
#include <ctime>

DWORD WINAPI timeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long milliseconds = static_cast<unsigned long long>(now.tv_sec) * 1000ull +
                                            static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return seams::adjustClock(static_cast<std::uint32_t>(milliseconds));
}

void WINAPI Sleep(DWORD milliseconds) {
    timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
