// The canvas's key, mouse and focus events as the window's messages, with
// Windows' virtual-key codes from the key's place on a US keyboard (the
// event's `code`), so that every layout has the same keys. Keys reach the
// program only while the canvas has the focus; its blur is WM_KILLFOCUS. The
// keys the program acts on do nothing else in the page (F1 opens no help);
// every other key, and every shortcut held with Ctrl, Alt or Meta, still does
// what the browser does with it (Tab leaves the canvas, Ctrl+R reloads).
#include "platform/web/handles.h"
#include "platform/web/messages.h"

#include <emscripten/html5.h>

#include <cstring>
#include <string>

namespace {

// A CSS selector for Emscripten's calls. focusTheCanvas finds the same element by its bare id, so
// the two must be changed together.
const char* const CANVAS = "#canvas";

// Null outside the time between startInput and stopInput; the handlers then post no messages.
HWND inputWindow = nullptr;
// Updated when the event arrives, not when its message is handled, so GetAsyncKeyState can be
// ahead of the message queue.
bool buttonDown[3] = {};  // left, middle, right
// In screen coordinates, unlike the positions in mouse messages, and kept up to date even without
// a window.
POINT cursor{};

struct NamedKey {
    const char* code;
    int virtualKey;
};

// Holds the keys that virtualKeyOf can't work out from a pattern. The codes must match exactly,
// including case. Left and right Shift, Control and Alt share one virtual key, so the program
// can't tell the sides apart.
const NamedKey NAMED_KEYS[] = {
    {"Escape", VK_ESCAPE},
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"Space", VK_SPACE},
    {"Tab", VK_TAB},
    {"Backspace", VK_BACK},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
    {"MetaLeft", VK_LWIN},
    {"MetaRight", VK_RWIN},
    {"ContextMenu", VK_APPS},
    {"CapsLock", VK_CAPITAL},
    {"Pause", VK_PAUSE},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"End", VK_END},
    {"Home", VK_HOME},
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"PrintScreen", VK_SNAPSHOT},
    {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
    {"NumLock", VK_NUMLOCK},
    {"ScrollLock", VK_SCROLL},
    {"NumpadMultiply", VK_MULTIPLY},
    {"NumpadAdd", VK_ADD},
    {"NumpadSubtract", VK_SUBTRACT},
    {"NumpadDecimal", VK_DECIMAL},
    {"NumpadDivide", VK_DIVIDE},
    {"Semicolon", VK_OEM_1},
    {"Equal", VK_OEM_PLUS},
    {"Comma", VK_OEM_COMMA},
    {"Minus", VK_OEM_MINUS},
    {"Period", VK_OEM_PERIOD},
    {"Slash", VK_OEM_2},
    {"Backquote", VK_OEM_3},
    {"BracketLeft", VK_OEM_4},
    {"Backslash", VK_OEM_5},
    {"BracketRight", VK_OEM_6},
    {"Quote", VK_OEM_7},
};

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The virtual-key code for a key's `code`, 0 for none.
int virtualKeyOf(const char* code) {
    const std::size_t length = std::strlen(code);
    // Windows uses the capital letter itself as the key's code, so "KeyQ" gives 'Q'. The length
    // test comes first, so that only a name of exactly four characters has its last one read as a
    // letter.
    if (length == 4 && startsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    if (length == 6 && startsWith(code, "Digit") && isDigit(code[5])) return code[5];
    // "Numpad7" gives VK_NUMPAD0 + 7. Longer names such as "NumpadAdd" fail the length test and
    // are found in the table.
    if (length == 7 && startsWith(code, "Numpad") && isDigit(code[6])) return VK_NUMPAD0 + (code[6] - '0');
    // Takes F and one or two digits: "F12" is parsed as 12 and gives VK_F1 + 11. "F0" and "F25"
    // match the shape but not the range, so they fall through and end as 0.
    if (code[0] == 'F' && length >= 2 && length <= 3 && isDigit(code[1]) && (length == 2 || isDigit(code[2]))) {
        const int number = std::atoi(code + 1);
        if (number >= 1 && number <= 24) return VK_F1 + number - 1;
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (std::strcmp(key.code, code) == 0) return key.virtualKey;
    }
    return 0;
}

// The program's own keys: pause, resume, screenshot, quit.
const int PROGRAM_KEYS[] = {'P', 'U', VK_F1, VK_ESCAPE};

bool isProgramKey(int virtualKey, const EmscriptenKeyboardEvent& event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    for (int key : PROGRAM_KEYS) {
        if (key == virtualKey) return true;
    }
    return false;
}

// Alt and F10, and keys held with Alt, are system keys, as on Windows.
bool isSystemKey(int virtualKey, const EmscriptenKeyboardEvent& event) {
    // The test for VK_MENU is needed beside altKey, because altKey is already false in the event
    // that releases Alt.
    return virtualKey == VK_MENU || virtualKey == VK_F10 || event.altKey;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    const int virtualKey = virtualKeyOf(event->code);
    if (!virtualKey || !inputWindow) return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const bool system = isSystemKey(virtualKey, *event);
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Bits 0-15 the repeat count, 30 the previous state, 31 the transition.
    LPARAM lParam = 1;
    if (!down) lParam |= static_cast<LPARAM>(3u << 30);
    if (down && event->repeat) lParam |= static_cast<LPARAM>(1u << 30);
    messages::post(inputWindow, message, static_cast<WPARAM>(virtualKey), lParam);
    return isProgramKey(virtualKey, *event) ? EM_TRUE : EM_FALSE;
}

// Packs y into the high 16 bits and x into the low 16. The masks stop a negative x from spilling
// into y: x = -1 and y = 5 give 0x0005FFFF.
LPARAM pointParam(const EmscriptenMouseEvent& event) {
    return static_cast<LPARAM>((static_cast<unsigned>(event.targetY) & 0xFFFF) << 16 |
                               (static_cast<unsigned>(event.targetX) & 0xFFFF));
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void*) {
    cursor = {static_cast<LONG>(event->screenX), static_cast<LONG>(event->screenY)};
    if (!inputWindow) return EM_FALSE;
    // Moves are dealt with before the button is looked at, since a move event's button field names
    // no pressed button and would read as the left one.
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        messages::post(inputWindow, WM_MOUSEMOVE, 0, pointParam(*event));
        return EM_FALSE;
    }
    const bool down = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
    const int button = event->button;  // 0 left, 1 middle, 2 right
    // Extra mouse buttons have numbers above 2 and must be dropped before the arrays of three are
    // indexed.
    if (button < 0 || button > 2) return EM_FALSE;
    buttonDown[button] = down;
    static const UINT downMessages[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT upMessages[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    messages::post(inputWindow, down ? downMessages[button] : upMessages[button], 0, pointParam(*event));
    return EM_FALSE;
}

EM_BOOL onFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    if (!inputWindow) return EM_FALSE;
    messages::post(inputWindow, eventType == EMSCRIPTEN_EVENT_BLUR ? WM_KILLFOCUS : WM_SETFOCUS, 0, 0);
    if (eventType == EMSCRIPTEN_EVENT_BLUR) {
        // A button released after the focus is lost may never be seen here, and would otherwise
        // count as held from then on. No button-up messages are posted for it.
        for (bool& down : buttonDown) down = false;
    }
    return EM_FALSE;
}

// Registering a null callback removes the earlier one, so the same seven calls switch the input on
// and off.
void listen(bool on) {
    emscripten_set_keydown_callback(CANVAS, nullptr, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(CANVAS, nullptr, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(CANVAS, nullptr, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_blur_callback(CANVAS, nullptr, EM_TRUE, on ? onFocus : nullptr);
    emscripten_set_focus_callback(CANVAS, nullptr, EM_TRUE, on ? onFocus : nullptr);
}

// clang-format off
EM_JS(void, focusTheCanvas, (), {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.focus();
});
// clang-format on

}  // namespace

namespace messages {

// The window is set before the handlers are installed, so the first event already has a target;
// stopInput goes in the reverse order.
void startInput(HWND window) {
    inputWindow = window;
    listen(true);
}

void stopInput() {
    listen(false);
    inputWindow = nullptr;
}

void focusCanvas() { focusTheCanvas(); }

}  // namespace messages

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    const int button = virtualKey == VK_LBUTTON ? 0 : virtualKey == VK_MBUTTON ? 1 : virtualKey == VK_RBUTTON ? 2 : -1;
    // Only the three mouse buttons are tracked. Any other virtual key reports 0, even while it is
    // held down.
    if (button < 0) return 0;
    // The top bit of the 16 means the button is down now, so the result is negative as a SHORT.
    // The low bit is never set.
    return buttonDown[button] ? static_cast<SHORT>(0x8000) : 0;
}

BOOL WINAPI GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = cursor;
    return TRUE;
}
