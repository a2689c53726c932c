/*
 * Writes the properties through which a new top-level X window describes itself to the window
 * manager. setAll takes the window record, whose X window, class name, client size and style must
 * already be filled in, and hands each part to a helper that replaces one group of properties. The
 * helpers share no state, so none relies on another having run.
 */
#include "platform/window_properties.h"

#include <X11/Xatom.h>

#include <cerrno>
#include <string>

namespace windowProperties {
namespace {

// Windows' ANSI text is taken as Latin-1, which maps one to one onto the
// first 256 code points.
std::string utf8FromLatin1(const char* text) {
    std::string utf8;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            utf8 += char(*p);
        } else {
            // A code point from 0x80 to 0xFF takes two bytes, its top two bits in the first and
            // its low six in the second: 0xE9 becomes 0xC3 0xA9.
            utf8 += char(0xC0 | (*p >> 6));
            utf8 += char(0x80 | (*p & 0x3F));
        }
    }
    return utf8;
}

void setTitle(Display* connection, Window xWindow, const char* title) {
    // These older properties are typed STRING, which is Latin-1 by convention, so the text goes in
    // unconverted; the UTF-8 copy is for the _NET_ names below.
    XStoreName(connection, xWindow, title);
    XSetIconName(connection, xWindow, title);
    const std::string utf8 = utf8FromLatin1(title);
    const Atom utf8String = XInternAtom(connection, "UTF8_STRING", False);
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(connection, xWindow, XInternAtom(connection, name, False), utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    }
}

void setClass(Display* connection, Window xWindow, const std::string& className) {
    XClassHint hint;
    // XClassHint wants writable char pointers, hence the copies; XSetClassHint sends the text on,
    // so they need not outlive the call.
    std::string instanceName = program_invocation_short_name;
    hint.res_name = &instanceName[0];
    std::string classCopy = className;
    hint.res_class = &classCopy[0];
    XSetClassHint(connection, xWindow, &hint);
}

// Without a sizing border the window cannot be resized: its smallest and
// largest sizes are its size.
void setSizeHints(Display* connection, HWND window, int x, int y) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    hints->flags = PPosition | PSize;
    hints->x = x;
    hints->y = y;
    hints->width = window->clientWidth;
    hints->height = window->clientHeight;
    if (!(window->style & WS_THICKFRAME)) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = window->clientWidth;
        hints->min_height = hints->max_height = window->clientHeight;
    }
    XSetWMNormalHints(connection, window->xWindow, hints);
    XFree(hints);
}

void setInputHints(Display* connection, Window xWindow) {
    XWMHints* hints = XAllocWMHints();
    if (!hints) return;
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(connection, xWindow, hints);
    XFree(hints);
}

// A window without a caption or border (a fullscreen popup) asks the
// window manager for no decorations.
void setDecorations(Display* connection, HWND window) {
    if (window->style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME)) return;
    const long decorationsFlag = 1L << 1;
    // Only the flagged field counts, the third, and its zero means no decorations. The elements
    // are long because Xlib takes format 32 data as an array of long, even where long has 64 bits.
    const long motifHints[5] = {decorationsFlag, 0, 0, 0, 0};
    const Atom motif = XInternAtom(connection, "_MOTIF_WM_HINTS", False);
    XChangeProperty(connection, window->xWindow, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motifHints), 5);
}

}  // namespace

Atom deleteWindowAtom(Display* connection) { return XInternAtom(connection, "WM_DELETE_WINDOW", False); }

Atom protocolsAtom(Display* connection) { return XInternAtom(connection, "WM_PROTOCOLS", False); }

void setAll(Display* connection, HWND window, LPCSTR title, int x, int y) {
    setTitle(connection, window->xWindow, title ? title : "");
    setClass(connection, window->xWindow, window->className);
    setSizeHints(connection, window, x, y);
    setInputHints(connection, window->xWindow);
    setDecorations(connection, window);
    // With this protocol announced, the window manager sends a client message on close instead of
    // cutting the connection.
    Atom deleteWindow = deleteWindowAtom(connection);
    XSetWMProtocols(connection, window->xWindow, &deleteWindow, 1);
}

}  // namespace windowProperties
