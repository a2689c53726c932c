#include "tests/web/check_sleep.h"

#include <emscripten/emscripten.h>

// The check's web build never runs its programs-at-once case; a plain wait.
void WINAPI Sleep(DWORD milliseconds) {
    const double end = emscripten_get_now() + milliseconds;
    while (emscripten_get_now() < end) {
    }
}
