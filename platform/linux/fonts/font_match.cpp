// Font matching: a GDI font request becomes a fontconfig pattern, and the
// best match's file and face index are what FreeType later opens.
#include "platform/linux/fonts/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>

namespace fonts {

namespace {

// A generic family for the pitch-and-family byte, as a fallback behind the
// face name: GDI picks a font of the asked family when the face is missing.
const char* genericFamily(DWORD pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case 1 << 4:
        return "serif";  // FF_ROMAN
    case 2 << 4:
        return "sans-serif";  // FF_SWISS
    case 3 << 4:
        return "monospace";  // FF_MODERN
    case 4 << 4:
        return "cursive";  // FF_SCRIPT
    case 5 << 4:
        return "fantasy";  // FF_DECORATIVE
    default:
        break;
    }
    return (pitchAndFamily & 0x3) == FIXED_PITCH ? "monospace" : nullptr;
}

FcPattern* requestPattern(const HGDIOBJ__& font) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    if (!font.faceName.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.faceName.c_str()));
    if (const char* generic = genericFamily(font.pitchAndFamily))
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    if (font.weight > 0) FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(font.weight));
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((font.pitchAndFamily & 0x3) == FIXED_PITCH) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    if (font.height != 0) FcPatternAddDouble(pattern, FC_PIXEL_SIZE, std::abs(font.height));
    return pattern;
}

// Stores the face of `candidate` in `font` when FreeType can open it.
bool takeIfUsable(FcPattern* candidate, HGDIOBJ__& font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch) return false;
    if (FcPatternGetInteger(candidate, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    const std::string path = reinterpret_cast<const char*>(file);
    if (!canOpen(path, index)) return false;
    font.fontFile = path;
    font.fontIndex = index;
    return true;
}

bool takeBestMatch(FcPattern* pattern, HGDIOBJ__& font) {
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (!match) return false;
    const bool taken = result == FcResultMatch && takeIfUsable(match, font);
    FcPatternDestroy(match);
    return taken;
}

// The faces in the order fontconfig prefers them for the request; the
// first monospace one FreeType can open.
bool takeFirstUsableMonospace(FcPattern* pattern, HGDIOBJ__& font) {
    FcResult result = FcResultNoMatch;
    FcFontSet* candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (!candidates) return false;
    bool taken = false;
    for (int i = 0; i < candidates->nfont && !taken; ++i) {
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(candidates->fonts[i], FC_SPACING, 0, &spacing) != FcResultMatch) continue;
        taken = spacing == FC_MONO && takeIfUsable(candidates->fonts[i], font);
    }
    FcFontSetDestroy(candidates);
    return taken;
}

}  // namespace

bool matchFile(HGDIOBJ__& font) {
    awaitWarmUp();
    if (!FcInit()) return false;
    FcPattern* pattern = requestPattern(font);
    if (!pattern) return false;
    bool found = false;
    if (FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
        FcDefaultSubstitute(pattern);
        found = takeBestMatch(pattern, font) || takeFirstUsableMonospace(pattern, font);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace fonts
