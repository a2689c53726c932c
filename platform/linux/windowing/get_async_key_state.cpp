// GetAsyncKeyState, asked of the X server directly, and GetCursorPos.
#include "platform/linux/windowing/key_presses.h"

#include "platform/linux/windowing/keyboard.h"
#include "platform/linux/windowing/messages.h"
#include "platform/linux/windowing/pointer_position.h"
#include "platform/linux/x11/server_calls.h"

#include <X11/XKBlib.h>

#include <cstdint>

namespace {

bool pressedSinceLastQuery[256];

bool buttonDown(Display* connection, unsigned buttonMask) {
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    return (mask & buttonMask) != 0;
}

bool codeMatches(KeySym keysym, int virtualKey) {
    return keyboard::virtualKeyFor(keysym) == virtualKey || keyboard::sidedVirtualKeyFor(keysym) == virtualKey;
}

bool keyDown(Display* connection, int virtualKey) {
    char keymap[32];
    XQueryKeymap(connection, keymap);
    for (int keycode = 8; keycode < 256; ++keycode) {
        if (!(keymap[keycode / 8] & (1 << (keycode % 8)))) continue;
        if (codeMatches(XkbKeycodeToKeysym(connection, KeyCode(keycode), 0, 0), virtualKey)) return true;
    }
    return false;
}

bool isDown(Display* connection, int virtualKey) {
    switch (virtualKey) {
    case VK_LBUTTON:
        return buttonDown(connection, Button1Mask);
    case VK_RBUTTON:
        return buttonDown(connection, Button3Mask);
    case VK_MBUTTON:
        return buttonDown(connection, Button2Mask);
    default:
        return keyDown(connection, virtualKey);
    }
}

}  // namespace

namespace input {

void notePress(int virtualKey) {
    if (virtualKey > 0 && virtualKey < 256) pressedSinceLastQuery[virtualKey] = true;
}

}  // namespace input

// Bit 15: the key or button is down now. Bit 0: it was pressed since the
// previous query of the same code.
SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    Display* connection = x11::display();
    if (!connection || virtualKey <= 0 || virtualKey > 255) return 0;
    messages::takeXEvents();
    bool down = false;
    if (!x11::callServer([&] { down = isDown(connection, virtualKey); })) down = false;
    std::uint16_t state = down ? 0x8000 : 0;
    if (pressedSinceLastQuery[virtualKey]) state |= 1;
    pressedSinceLastQuery[virtualKey] = false;
    return SHORT(state);
}

// From the pointer events already received; the server is asked only until
// the first of them.
BOOL WINAPI GetCursorPos(POINT* point) {
    Display* connection = x11::display();
    if (!connection || !point) return FALSE;
    messages::takeXEvents();
    if (pointer::lastKnown(point)) return TRUE;
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    Bool found = False;
    const bool answered = x11::callServer([&] {
        found = XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &rootX, &rootY, &windowX,
                              &windowY, &mask);
    });
    if (!answered || !found) return FALSE;
    pointer::note(rootX, rootY);
    return pointer::lastKnown(point);
}
