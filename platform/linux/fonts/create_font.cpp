// GDI font objects: creation, selection into device contexts and deletion.
#include "platform/linux/fonts/fonts.h"

#include "platform/linux/seams/seams.h"

#include <cstdio>
#include <new>
#include <unordered_set>

namespace fonts {

namespace {

// Like GDI's, a font lives until it is deleted or the process ends: the
// registry is never torn down, so fonts still selected at exit stay owned.
std::unordered_set<HGDIOBJ>& liveFonts() {
    static std::unordered_set<HGDIOBJ>* const fonts = new std::unordered_set<HGDIOBJ>;
    return *fonts;
}

}  // namespace

// Text drawn with such a font would simply not appear: standard error says
// why, once per process.
void sayOnceThatNoFontIsUsable() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fputs("calorith: no usable font: fontconfig offers no monospace face FreeType can open, "
               "so no text is drawn\n",
               stderr);
}

std::size_t liveCount() { return liveFonts().size(); }

bool isLive(HGDIOBJ object) { return object && (object == stockFont() || liveFonts().count(object) != 0); }

HGDIOBJ stockFont() {
    static HGDIOBJ__* const font = [] {
        static HGDIOBJ__ system;
        system.height = 16;
        system.weight = FW_NORMAL;
        system.faceName = "sans-serif";
        system.stock = true;
        matchFile(system);
        return &system;
    }();
    return font;
}

}  // namespace fonts

HFONT WINAPI CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                         DWORD pitchAndFamily, LPCSTR faceName) {
    if (seams::callFails("CreateFontA")) return nullptr;
    HGDIOBJ__* font = new (std::nothrow) HGDIOBJ__;
    if (!font) return nullptr;
    font->height = height;
    font->weight = weight;
    font->italic = italic != FALSE;
    font->pitchAndFamily = pitchAndFamily;
    if (faceName) font->faceName = faceName;
    if (!fonts::matchFile(*font)) {
        fonts::sayOnceThatNoFontIsUsable();
        delete font;
        return nullptr;
    }
    fonts::liveFonts().insert(font);
    return font;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    if (seams::callFails("SelectObject")) return nullptr;
    if (!dc || !fonts::isLive(object)) return nullptr;
    HGDIOBJ previous = dc->selectedFont ? dc->selectedFont : fonts::stockFont();
    if (dc->selectedFont != object) {
        if (dc->selectedFont) --dc->selectedFont->selections;
        ++object->selections;
        dc->selectedFont = object;
    }
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    if (seams::callFails("DeleteObject")) return FALSE;
    if (!fonts::isLive(object)) return FALSE;
    if (object->stock) return TRUE;
    if (object->selections > 0) return FALSE;
    fonts::liveFonts().erase(object);
    delete object;
    return TRUE;
}
