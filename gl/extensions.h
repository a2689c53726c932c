// Run-time detection of the eight extensions the fire needs, their flags and
// their entry points. The set-up functions run during start-up with the
// window's rendering context current.
#pragma once

#include "gl/extension_api.h"
#include "platform/gl_platform.h"

extern bool ARB_multitexture_supported;
extern bool ARB_texture_border_clamp_supported;
extern bool EXT_blend_minmax_supported;
extern bool EXT_blend_subtract_supported;
extern bool NV_register_combiners_supported;
extern bool WGL_ARB_extensions_string_supported;
extern bool WGL_ARB_pbuffer_supported;
extern bool WGL_ARB_pixel_format_supported;

#define ENTRY_POINT(extension, type, name) extern type name;
#include "gl/extension_entry_points.inc"
#undef ENTRY_POINT

bool SetUpARB_multitexture();
bool SetUpARB_texture_border_clamp();
bool SetUpEXT_blend_minmax();
bool SetUpEXT_blend_subtract();
bool SetUpNV_register_combiners();
bool SetUpWGL_ARB_extensions_string();
bool SetUpWGL_ARB_pbuffer(const char* extensionString);
bool SetUpWGL_ARB_pixel_format(const char* extensionString);

// True when `name` is one whole space-separated token of `extensionString`.
// A null string holds no names.
bool extensionListed(const char* extensionString, const char* name);
