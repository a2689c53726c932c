#include "framework/gl_window.h"

bool GLWindow::pumpMessages() {
    releaseTappedKeys();
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        recordInput(msg);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

// Keys and buttons are kept as levels for the frame code to poll. A key-up
// that follows its key-down in the same drain would leave the level as it
// was, and the frame would never see the press: that key is let go only
// when the next drain begins, so a tap acts once, as if held for a frame.
void GLWindow::recordInput(const MSG& message) {
    const bool keyMessage = message.wParam < 256;
    switch (message.message) {
    case WM_KEYDOWN:
        if (!keyMessage) break;
        keys[message.wParam] = true;
        pressedInThisDrain[message.wParam] = true;
        releaseAtNextDrain[message.wParam] = false;
        break;
    case WM_KEYUP:
        if (!keyMessage) break;
        if (pressedInThisDrain[message.wParam]) {
            releaseAtNextDrain[message.wParam] = true;
        } else {
            keys[message.wParam] = false;
        }
        break;
    case WM_LBUTTONDOWN:
        leftButtonDown = true;
        pointerMayHaveMoved = true;
        break;
    case WM_RBUTTONDOWN:
        rightButtonDown = true;
        pointerMayHaveMoved = true;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        pointerMayHaveMoved = true;
        break;
    default:
        break;
    }
}

void GLWindow::releaseTappedKeys() {
    for (int key = 0; key < 256; ++key) {
        if (releaseAtNextDrain[key]) keys[key] = false;
        releaseAtNextDrain[key] = false;
        pressedInThisDrain[key] = false;
    }
}

// A key released after the focus has moved on sends its key-up to another
// window, so every key held when this one loses the keyboard is let go
// here; otherwise P held across a change of focus would keep the fire
// paused until P is pressed here again.
void GLWindow::releaseHeldKeys() {
    const LPARAM releasedAfterBeingDown = LPARAM(0xC0000001);
    for (int key = 0; key < 256; ++key) {
        if (keys[key]) PostMessageA(hWnd, WM_KEYUP, WPARAM(key), releasedAfterBeingDown);
    }
}

void GLWindow::updateMouse() {
    if (leftButtonDown && GetAsyncKeyState(VK_LBUTTON) == 0) leftButtonDown = false;
    if (rightButtonDown && GetAsyncKeyState(VK_RBUTTON) == 0) rightButtonDown = false;
    oldMouseX = mouseX;
    oldMouseY = mouseY;
    if (!pointerMayHaveMoved) return;
    POINT cursor = {mouseX, mouseY};
    if (!GetCursorPos(&cursor)) return;
    pointerMayHaveMoved = false;
    mouseX = cursor.x;
    mouseY = cursor.y;
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_KILLFOCUS:
        if (hWnd == window.hWnd) window.releaseHeldKeys();
        break;
    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER) return 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}
