// GDI fonts over fontconfig and FreeType: what CreateFontA, SelectObject,
// DeleteObject and wglUseFontBitmapsA share.
#pragma once

#include "platform/linux/handles.h"
#include "glyph_replay/glyph_replay.h"
#include "platform/win32_api/opengl.h"

#include <string>
#include <vector>

namespace fonts {

// Finds the font file that best answers the request in font (face name,
// weight, slant, pixel height) and stores it there. When FreeType cannot
// open that file, the best monospace face fontconfig offers that it can
// open stands in; false when there is none at all.
bool matchFile(HGDIOBJ__& font);

// Starts setting fontconfig up on a thread of its own, so that the start-up
// need not wait for it; matchFile waits for that thread before it matches.
void warmUpMatching();
void awaitWarmUp();

// Tells standard error, the first time only, that no font can be had.
void sayOnceThatNoFontIsUsable();

// Whether FreeType can open the face at index `index` of `file`.
bool canOpen(const std::string& file, int index);

// True for a font CreateFontA made that has not been deleted, and for the
// stock font.
bool isLive(HGDIOBJ object);

// The font a device context holds before any SelectObject.
HGDIOBJ stockFont();

// How many fonts CreateFontA has made that are not deleted yet.
std::size_t liveCount();

using Glyph = glyphReplay::Glyph;

// Renders character codes first .. first + count - 1 of the font as 1-bit
// glyphs; a code the font has no glyph for gets an empty glyph that still
// advances. False on any FreeType error.
bool rasterise(const HGDIOBJ__& font, DWORD first, DWORD count, std::vector<Glyph>& glyphs);

}  // namespace fonts
