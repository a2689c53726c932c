// winmm's millisecond clock from the browser's monotonic clock, as an
// unsigned 32-bit count.
#include "platform/win32_api/win32.h"
#include "platform/web/page.h"

#include <cstdint>

DWORD WINAPI timeGetTime() { return static_cast<DWORD>(static_cast<std::uint64_t>(page::now())); }
