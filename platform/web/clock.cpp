// winmm's millisecond clock from the browser's monotonic clock, as an
// unsigned 32-bit count.
#include "platform/win32_api/win32.h"
#include "platform/web/page.h"

#include <cstdint>

DWORD WINAPI timeGetTime() { return static_cast<DWORD>(static_cast<std::uint64_t>(page::now())); }

// kernel32's Sleep. The page's thread is the browser's and cannot block
// for long; nothing in the page waits (its file locks are always granted),
// so a wait, were one asked for, is spent here.
void WINAPI Sleep(DWORD milliseconds) {
    const double until = page::now() + milliseconds;
    while (page::now() < until) {
    }
}
