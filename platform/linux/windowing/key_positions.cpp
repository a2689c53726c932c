/*
 * Finds the US-layout virtual key for a set-1 scan code by trying the letter and digit runs, then
 * the row F1 to F10, then a list of single keys. The three sets do not overlap, and a code in none
 * of them gives 0.
 */
#include "platform/linux/windowing/key_positions.h"

#include "platform/win32_api/win32.h"

#include <cstring>

namespace keyPositions {
namespace {

// Runs of keys with consecutive set-1 scan codes.
struct Run {
    // The character at index n belongs to scan code firstScanCode + n. It serves as the virtual
    // key itself, because those codes equal ASCII for digits and capital letters.
    int firstScanCode;
    const char* virtualKeys;
};

const Run letterAndDigitRuns[] = {
    {0x02, "1234567890"},
    {0x10, "QWERTYUIOP"},
    {0x1E, "ASDFGHJKL"},
    {0x2C, "ZXCVBNM"},
};

const int firstFunctionKeyScanCode = 0x3B;  // F1 to F10; F11 and F12 lie apart
const int functionKeysInARow = 10;

const struct {
    int scanCode;
    int virtualKey;
} singleKeys[] = {
    {0x01, VK_ESCAPE}, {0x0C, VK_OEM_MINUS}, {0x0D, VK_OEM_PLUS},  {0x0E, VK_BACK},       {0x0F, VK_TAB},
    {0x1A, VK_OEM_4},  {0x1B, VK_OEM_6},     {0x1C, VK_RETURN},    {0x27, VK_OEM_1},      {0x28, VK_OEM_7},
    {0x29, VK_OEM_3},  {0x2B, VK_OEM_5},     {0x33, VK_OEM_COMMA}, {0x34, VK_OEM_PERIOD}, {0x35, VK_OEM_2},
    {0x39, VK_SPACE},  {0x56, 0xE2},         {0x57, VK_F1 + 10},   {0x58, VK_F1 + 11},
};

int inRuns(int scanCode) {
    for (const Run& run : letterAndDigitRuns) {
        // Scan code 0x12 is column 2 of the run at 0x10, so 'E'; 0x1A is column 10, past its end,
        // and is left to singleKeys.
        const int column = scanCode - run.firstScanCode;
        if (column >= 0 && column < int(std::strlen(run.virtualKeys))) return run.virtualKeys[column];
    }
    return 0;
}

}  // namespace

// Codes with 0x100 added match no table and give 0.
int usVirtualKeyAt(int scanCode) {
    if (scanCode <= 0) return 0;
    if (const int virtualKey = inRuns(scanCode)) return virtualKey;
    const int functionKey = scanCode - firstFunctionKeyScanCode;
    if (functionKey >= 0 && functionKey < functionKeysInARow) return VK_F1 + functionKey;
    for (const auto& each : singleKeys) {
        if (each.scanCode == scanCode) return each.virtualKey;
    }
    return 0;
}

}  // namespace keyPositions
