/*
 * Turns X key codes into set-1 scan codes by way of the key names the server reports. The first
 * question fills a table for all 256 key codes, looking each name up among the numbered rows and
 * then among the single keys. Later questions only read the table, until forget marks it stale and
 * the next one fills it again. A key whose name is in neither list has scan code 0.
 */
#include "platform/linux/windowing/key_names.h"

#include "platform/linux/x11/server_calls.h"

#include <X11/XKBlib.h>

#include <cstring>

namespace keyNames {
namespace {

// Lies above the scan code's own byte, so HOME (0x147) stays distinct from KP7 (0x47), which
// shares its low byte.
const int extended = 0x100;

// Rows of keys whose names count up ("AE01", "AE02", ...) with their scan codes.
struct Row {
    const char* prefix;
    // The highest number accepted after the prefix. FK stops at 10 because the codes of F11 and
    // F12 don't follow on; those two are among the single keys.
    int keys;
    int firstScanCode;
};

const Row rows[] = {
    {"AE", 12, 0x02}, {"AD", 12, 0x10}, {"AC", 11, 0x1E}, {"AB", 10, 0x2C}, {"FK", 10, 0x3B},
};

struct NamedKey {
    const char* name;
    int scanCode;
};

// clang-format off
const NamedKey singleKeys[] = {
    {"ESC", 0x01},  {"BKSP", 0x0E}, {"TAB", 0x0F},  {"RTRN", 0x1C}, {"LCTL", 0x1D}, {"TLDE", 0x29},
    {"LFSH", 0x2A}, {"BKSL", 0x2B}, {"RTSH", 0x36}, {"KPMU", 0x37}, {"LALT", 0x38}, {"SPCE", 0x39},
    {"CAPS", 0x3A}, {"NMLK", 0x45}, {"SCLK", 0x46}, {"KP7", 0x47},  {"KP8", 0x48},  {"KP9", 0x49},
    {"KPSU", 0x4A}, {"KP4", 0x4B},  {"KP5", 0x4C},  {"KP6", 0x4D},  {"KPAD", 0x4E}, {"KP1", 0x4F},
    {"KP2", 0x50},  {"KP3", 0x51},  {"KP0", 0x52},  {"KPDL", 0x53}, {"LSGT", 0x56}, {"FK11", 0x57},
    {"FK12", 0x58},
    // The keys sent with the E0 prefix; the menu key is COMP in the evdev set, MENU in the xfree86 one.
    {"KPEN", extended | 0x1C}, {"RCTL", extended | 0x1D}, {"KPDV", extended | 0x35}, {"PRSC", extended | 0x37},
    {"RALT", extended | 0x38}, {"HOME", extended | 0x47}, {"UP", extended | 0x48},   {"PGUP", extended | 0x49},
    {"LEFT", extended | 0x4B}, {"RGHT", extended | 0x4D}, {"END", extended | 0x4F},  {"DOWN", extended | 0x50},
    {"PGDN", extended | 0x51}, {"INS", extended | 0x52},  {"DELE", extended | 0x53}, {"LWIN", extended | 0x5B},
    {"RWIN", extended | 0x5C}, {"COMP", extended | 0x5D}, {"MENU", extended | 0x5D},
};
// clang-format on

int inRows(const char* name) {
    for (const Row& row : rows) {
        // The length test also makes sure that both digit positions read below exist.
        if (std::strncmp(name, row.prefix, 2) != 0 || std::strlen(name) != 4) continue;
        const int number = (name[2] - '0') * 10 + (name[3] - '0');
        // AC03 gives 0x1E + 3 - 1 = 0x20. FK11 is above its row's 10 and falls through to the
        // single keys.
        if (name[2] >= '0' && name[2] <= '9' && name[3] >= '0' && name[3] <= '9' && number >= 1 && number <= row.keys)
            return row.firstScanCode + number - 1;
    }
    return 0;
}

int scanCodeNamed(const char* name) {
    if (const int inARow = inRows(name)) return inARow;
    for (const auto& key : singleKeys) {
        if (std::strcmp(key.name, name) == 0) return key.scanCode;
    }
    return 0;
}

// Indexed by X key code; current only while namesRead is true.
int scanCodes[256];
bool namesRead = false;

// Every key code's name, from the server.
void readNames(Display* connection) {
    // Clears what an earlier mapping left, so a key that has lost its name doesn't keep its old
    // scan code.
    std::memset(scanCodes, 0, sizeof scanCodes);
    XkbDescPtr keyboard = nullptr;
    bool named = false;
    const bool answered = x11::callServer([&] {
        keyboard = XkbGetMap(connection, 0, XkbUseCoreKbd);
        named = keyboard && XkbGetNames(connection, XkbKeyNamesMask, keyboard) == Success;
    });
    if (answered && named && keyboard->names && keyboard->names->keys) {
        for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code && keycode < 256; ++keycode) {
            // An XKB name of full length has no terminating zero; the extra byte supplies it for
            // the string functions.
            char name[XkbKeyNameLength + 1] = {};
            std::memcpy(name, keyboard->names->keys[keycode].name, XkbKeyNameLength);
            scanCodes[keycode] = scanCodeNamed(name);
        }
    }
    if (keyboard && !x11::lost()) XkbFreeKeyboard(keyboard, 0, True);
    // Set even when the server gave no names, so that it isn't asked again at every key; the scan
    // codes then stay 0 until forget.
    namesRead = true;
}

}  // namespace

int scanCodeAt(Display* connection, unsigned keycode) {
    if (keycode >= 256) return 0;
    if (!namesRead) readNames(connection);
    return scanCodes[keycode];
}

void forget() { namesRead = false; }

}  // namespace keyNames
