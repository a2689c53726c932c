#include "platform/linux/windowing/window_properties.h"

#include <X11/Xatom.h>

#include "platform/linux/windowing/window_icon.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
            utf8 += char(0xC0 | (*p >> 6));
            utf8 += char(0x80 | (*p & 0x3F));
        }
    }
    return utf8;
}

void setTitle(Display* connection, Window xWindow, const char* title) {
    XStoreName(connection, xWindow, title);
    XSetIconName(connection, xWindow, title);
    const std::string utf8 = utf8FromLatin1(title);
    const Atom utf8String = XInternAtom(connection, "UTF8_STRING", False);
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
        XChangeProperty(connection, xWindow, XInternAtom(connection, name, False), utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    }
}

// The instance is the program's name (or RESOURCE_NAME, as X programs take
// it); the class is the title the program gives its window, which desktop
// entries and window rules match, as GLFW does.
void setClass(Display* connection, Window xWindow, const std::string& title, const std::string& className) {
    const char* resourceName = std::getenv("RESOURCE_NAME");
    std::string instanceName = resourceName && *resourceName ? resourceName : program_invocation_short_name;
    std::string classCopy = title.empty() ? className : title;
    XClassHint hint;
    hint.res_name = &instanceName[0];
    hint.res_class = &classCopy[0];
    XSetClassHint(connection, xWindow, &hint);
}

// Which process on which machine owns the window, so that a window manager
// can end a program that stopped answering.
void setOwner(Display* connection, Window xWindow) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hostList[] = {host};
        XTextProperty machine;
        if (XStringListToTextProperty(hostList, 1, &machine)) {
            XSetWMClientMachine(connection, xWindow, &machine);
            XFree(machine.value);
        }
    }
    const long pid = long(getpid());
    XChangeProperty(connection, xWindow, XInternAtom(connection, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

void setIcon(Display* connection, Window xWindow) {
    const std::vector<std::uint32_t> pixels = windowIcon::argbPixels();
    // Format 32 properties travel as longs, whatever their width.
    std::vector<long> property = {windowIcon::size, windowIcon::size};
    property.insert(property.end(), pixels.begin(), pixels.end());
    XChangeProperty(connection, xWindow, XInternAtom(connection, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(property.data()), int(property.size()));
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
    const long motifHints[5] = {decorationsFlag, 0, 0, 0, 0};
    const Atom motif = XInternAtom(connection, "_MOTIF_WM_HINTS", False);
    XChangeProperty(connection, window->xWindow, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motifHints), 5);
}

}  // namespace

Atom deleteWindowAtom(Display* connection) { return XInternAtom(connection, "WM_DELETE_WINDOW", False); }

Atom protocolsAtom(Display* connection) { return XInternAtom(connection, "WM_PROTOCOLS", False); }

bool answerPing(Display* connection, const XClientMessageEvent& event) {
    if (event.message_type != protocolsAtom(connection) || event.format != 32) return false;
    if (Atom(event.data.l[0]) != XInternAtom(connection, "_NET_WM_PING", False)) return false;
    XEvent reply;
    reply.xclient = event;
    reply.xclient.window = DefaultRootWindow(connection);
    XSendEvent(connection, reply.xclient.window, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    XFlush(connection);
    return true;
}

void setAll(Display* connection, HWND window, LPCSTR title, int x, int y) {
    setTitle(connection, window->xWindow, title ? title : "");
    setClass(connection, window->xWindow, title ? title : "", window->className);
    setOwner(connection, window->xWindow);
    setIcon(connection, window->xWindow);
    setSizeHints(connection, window, x, y);
    setInputHints(connection, window->xWindow);
    setDecorations(connection, window);
    Atom protocols[] = {deleteWindowAtom(connection), XInternAtom(connection, "_NET_WM_PING", False)};
    XSetWMProtocols(connection, window->xWindow, protocols, 2);
}

}  // namespace windowProperties
