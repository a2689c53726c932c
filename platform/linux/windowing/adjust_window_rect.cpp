// AdjustWindowRectEx and CreateWindowExA both use these margins, so the
// outer size the program computes always gives back the client size it
// asked for.
#include "platform/linux/windowing/window_frame.h"

namespace {

// System metrics of Windows 10 at 96 dots per inch.
const int captionHeight = 23;
const int menuHeight = 20;
const int sizingBorder = 8;  // thick frame with its padded border
const int dialogBorder = 3;  // fixed frame of a caption or dialog window
const int thinBorder = 1;
const int clientEdge = 2;

int borderWidth(DWORD style) {
    if (style & WS_THICKFRAME) return sizingBorder;
    if (style & WS_DLGFRAME) return dialogBorder;
    if (style & WS_BORDER) return thinBorder;
    return 0;
}

}  // namespace

namespace windowFrame {

Margins margins(DWORD style, DWORD exStyle, bool hasMenu) {
    int border = borderWidth(style);
    if (exStyle & WS_EX_CLIENTEDGE) border += clientEdge;
    Margins frame;
    frame.left = frame.right = frame.top = frame.bottom = border;
    if ((style & WS_CAPTION) == WS_CAPTION) frame.top += captionHeight;
    if (hasMenu) frame.top += menuHeight;
    return frame;
}

}  // namespace windowFrame

BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    const windowFrame::Margins margins = windowFrame::margins(style, exStyle, menu != FALSE);
    rect->left -= margins.left;
    rect->top -= margins.top;
    rect->right += margins.right;
    rect->bottom += margins.bottom;
    return TRUE;
}
