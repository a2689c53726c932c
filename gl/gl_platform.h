// The one door to the platform: every Win32, WGL and OpenGL name the program
// uses comes in through this header.
#pragma once

#ifdef _WIN32
#error "The Windows build of the platform boundary is not written yet."
#else
#include "platform/win32.h"
#include "platform/opengl.h"
#include "platform/wgl.h"
#endif

#include "gl/extension_api.h"
