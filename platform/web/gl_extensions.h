// The OpenGL extension functions the layer offers through wglGetProcAddress:
// ARB_multitexture's and EXT_blend_minmax's.
#pragma once

#include "platform/win32_api/win32.h"

namespace glExtensions {

PROC procAddress(const char* name);

}  // namespace glExtensions
