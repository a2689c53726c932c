#include "tests/web/check_sleep.h"

#include <ctime>

// The Linux layer has no Sleep: the check's Linux build brings its own.
void WINAPI Sleep(DWORD milliseconds) {
    timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}
