// GetAsyncKeyState, asked of the X server directly.
#include "platform/linux/windowing/key_presses.h"
#include "platform/linux/windowing/keyboard.h"
#include "platform/linux/windowing/x_events.h"
#include "platform/linux/x11/server_calls.h"

#include <X11/XKBlib.h>

#include <cstdint>

namespace {

// The pointer query's mask holds the button state whichever window the pointer is over.
bool buttonDown(Display* connection, unsigned buttonMask) {
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return (mask & buttonMask) != 0;
}

// Compares both forms, so a held left Shift answers to VK_SHIFT as well as to VK_LSHIFT.
bool codeMatches(KeySym keysym, int virtualKey) {
    return keyboard::virtualKeyFor(keysym) == virtualKey || keyboard::sidedVirtualKeyFor(keysym) == virtualKey;
}

bool keyDown(Display* connection, int virtualKey) {
    char keymap[32];
    XQueryKeymap(connection, keymap);
    // The keymap has one bit for each key code, and X key codes start at 8. Key code 38, for
    // example, is bit 6 of byte 4.
    for (int keycode = 8; keycode < 256; ++keycode) {
        if (!(keymap[keycode / 8] & (1 << (keycode % 8)))) continue;
        // Group 0, level 0 is the unshifted keysym, so a held Shift doesn't alter which code a key
        // matches.
        if (codeMatches(XkbKeycodeToKeysym(connection, KeyCode(keycode), 0, 0), virtualKey)) return true;
    }
    return false;
}

bool isDown(Display* connection, int virtualKey) {
    switch (virtualKey) {
    case VK_LBUTTON:
        return buttonDown(connection, Button1Mask);
    // X numbers the middle button 2 and the right button 3.
    case VK_RBUTTON:
        return buttonDown(connection, Button3Mask);
    case VK_MBUTTON:
        return buttonDown(connection, Button2Mask);
    default:
        return keyDown(connection, virtualKey);
    }
}

}  // namespace

// Bit 15: the key or button is down now. Bit 0: it was pressed since the
// previous query of the same code.
SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    Display* connection = x11::display();
    if (!connection || virtualKey <= 0 || virtualKey > 255) return 0;
    // Comes before keyPresses::take below, which can report only the presses that X events have
    // already brought.
    xEvents::take();
    bool down = false;
    if (!x11::callServer([&] { down = isDown(connection, virtualKey); })) down = false;
    std::uint16_t state = down ? 0x8000 : 0;
    // A key tapped and released since the last query gives 1, one newly pressed and still held
    // 0x8001.
    if (keyPresses::take(virtualKey)) state |= 1;
    return SHORT(state);
}
