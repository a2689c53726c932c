/*
 * Turns X key events into Windows key messages. keyMessage finds the key's symbol, maps it to a
 * virtual key, falls back to the key's place on a US keyboard when the symbol has none, and then
 * fills in the message, the typed character and the record of recent presses. The keyIsDown table
 * links one event to the next, so events must be handed over in the order they came;
 * forgetReleasedKeys brings it back in line with the server when releases were missed.
 */
#include "platform/linux/windowing/keyboard.h"

#include "platform/linux/windowing/key_names.h"
#include "platform/linux/windowing/key_positions.h"
#include "platform/linux/windowing/key_presses.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstdint>

namespace keyboard {
namespace {

struct KeysymCode {
    KeySym keysym;
    int virtualKey;
};

// Searched only after the letter, digit, function-key and keypad-digit ranges. Several symbols may
// share a code: the keypad's Home and the Home key both give VK_HOME, and only the lParam tells
// them apart.
const KeysymCode namedKeys[] = {
    {XK_Escape, VK_ESCAPE},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_space, VK_SPACE},
    {XK_KP_Space, VK_SPACE},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_Pause, VK_PAUSE},
    {XK_Break, VK_CANCEL},
    {XK_Print, VK_SNAPSHOT},
    {XK_Sys_Req, VK_SNAPSHOT},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Menu, VK_APPS},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_less, 0xE2},
    {XK_Shift_L, VK_LSHIFT},
    {XK_Shift_R, VK_RSHIFT},
    {XK_Control_L, VK_LCONTROL},
    {XK_Control_R, VK_RCONTROL},
    {XK_Alt_L, VK_LMENU},
    {XK_Alt_R, VK_RMENU},
    {XK_Meta_L, VK_LMENU},
    {XK_Meta_R, VK_RMENU},
    {XK_ISO_Level3_Shift, VK_RMENU},
};

// Keys Windows flags as extended (bit 24 of a key message's lParam): the
// right-hand modifiers and the cluster between the main block and the keypad.
const KeySym extendedKeys[] = {
    XK_Control_R, XK_Alt_R,    XK_ISO_Level3_Shift,
    XK_Insert,    XK_Delete,   XK_Home,
    XK_End,       XK_Prior,    XK_Next,
    XK_Left,      XK_Up,       XK_Right,
    XK_Down,      XK_KP_Enter, XK_KP_Divide,
    XK_Num_Lock,  XK_Print,    XK_Super_L,
    XK_Super_R,   XK_Menu,
};

// Indexed by X key code, not virtual key, so the left and right Shift keys are tracked separately
// although their messages carry the same code.
bool keyIsDown[256];

// Key messages name a modifier without its side, so the left and right codes are folded into one.
int genericCode(int virtualKey) {
    switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return virtualKey;
    }
}

bool isExtended(KeySym keysym) {
    for (KeySym each : extendedKeys) {
        if (each == keysym) return true;
    }
    return false;
}

// Packs the key details as Windows lays them out. For the A key, scan code 0x1E, a first press
// gives 0x001E0001 and its release 0xC01E0001. The scan code's 0x100 mark is masked off; the
// extended bit comes from the symbol instead.
LPARAM keyLParam(int scanCode, KeySym keysym, bool altDown, bool wasDown, bool release) {
    std::uint32_t bits = 1;  // repeat count
    bits |= std::uint32_t(scanCode & 0xFF) << 16;
    if (isExtended(keysym)) bits |= 1u << 24;
    if (altDown) bits |= 1u << 29;
    if (wasDown) bits |= 1u << 30;
    if (release) bits |= 1u << 31;
    return LPARAM(bits);
}

unsigned char typedCharacter(XKeyEvent& event, KeySym keysym) {
    if (keysym == XK_Delete || keysym == XK_KP_Delete) return 0;  // Windows types nothing for Delete
    char text[8];
    KeySym typedKeysym = 0;
    // Only a result of exactly one byte counts as typed. Control combinations pass too, so Ctrl+A
    // yields 0x01.
    if (XLookupString(&event, text, sizeof text, &typedKeysym, nullptr) != 1) return 0;
    return static_cast<unsigned char>(text[0]);
}

}  // namespace

int sidedVirtualKeyFor(KeySym keysym) {
    // Both cases of a letter give the capital's ASCII code, which is its virtual key.
    if (keysym >= XK_a && keysym <= XK_z) return 'A' + int(keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z) return 'A' + int(keysym - XK_A);
    if (keysym >= XK_0 && keysym <= XK_9) return '0' + int(keysym - XK_0);
    if (keysym >= XK_F1 && keysym <= XK_F24) return VK_F1 + int(keysym - XK_F1);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + int(keysym - XK_KP_0);
    for (const KeysymCode& each : namedKeys) {
        if (each.keysym == keysym) return each.virtualKey;
    }
    return 0;
}

int virtualKeyFor(KeySym keysym) { return genericCode(sidedVirtualKeyFor(keysym)); }

// The unshifted symbol identifies the key, so Shift+1 is still the 1 key and not an exclamation
// mark. Keypad keys are the exception: Num Lock decides whether the same key is VK_NUMPAD7 or
// VK_HOME, so their modifiers are applied.
KeySym keysymOf(XKeyEvent& event) {
    const KeySym unshifted = XkbKeycodeToKeysym(event.display, KeyCode(event.keycode), 0, 0);
    if (!IsKeypadKey(unshifted)) return unshifted;
    KeySym withModifiers = 0;
    char text[8];
    XLookupString(&event, text, sizeof text, &withModifiers, nullptr);
    return withModifiers ? withModifiers : unshifted;
}

// Returns false for a key with no virtual key, leaving the message, the character and the key
// table unchanged.
bool keyMessage(XKeyEvent& event, MSG* message, unsigned char* character) {
    const bool press = event.type == KeyPress;
    const KeySym keysym = keysymOf(event);
    const int scanCode = keyNames::scanCodeAt(event.display, event.keycode);
    int virtualKey = virtualKeyFor(keysym);
    // The symbol goes first so that Latin layouts keep their own letters: on a French keyboard the
    // key at 0x10 gives 'A', where its position alone would give 'Q'.
    if (virtualKey == 0) virtualKey = keyPositions::usVirtualKeyAt(scanCode);
    // The key code limit also keeps the index within keyIsDown.
    if (virtualKey == 0 || event.keycode > 255) return false;

    // Read before the table is updated. A press of a key already down is a repeat and sets the
    // was-down bit; a release always sets it.
    const bool wasDown = press ? keyIsDown[event.keycode] : true;
    keyIsDown[event.keycode] = press;
    // X reports the modifiers as they were before the event, so pressing Alt itself does not show
    // in the state and is added here.
    const bool altDown = (event.state & Mod1Mask) || (press && virtualKey == VK_MENU);
    // Ctrl together with Alt gives ordinary key messages, while F10 is a system key even on its
    // own.
    const bool systemKey = (altDown && !(event.state & ControlMask)) || virtualKey == VK_F10;

    message->message = press ? (systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN) : (systemKey ? WM_SYSKEYUP : WM_KEYUP);
    message->wParam = WPARAM(virtualKey);
    message->lParam = keyLParam(scanCode, keysym, altDown, wasDown, !press);
    message->time = DWORD(event.time);
    message->pt = {event.x_root, event.y_root};
    *character = press ? typedCharacter(event, keysym) : 0;
    if (press) {
        keyPresses::note(virtualKey);
        // The sided code is noted as well, so a query for VK_SHIFT and one for VK_LSHIFT both see
        // the press.
        keyPresses::note(sidedVirtualKeyFor(keysym));
    }
    return true;
}

// Clears entries for keys the server reports as up, so their next press is not taken for a repeat.
// It never marks a key as down.
void forgetReleasedKeys(Display* connection) {
    char keymap[32];
    XQueryKeymap(connection, keymap);
    for (int keycode = 0; keycode < 256; ++keycode) {
        // The server's map holds one bit per key code, lowest bit first: key code 38 is bit 6 of
        // byte 4.
        if (!(keymap[keycode / 8] & (1 << (keycode % 8)))) keyIsDown[keycode] = false;
    }
}

}  // namespace keyboard
