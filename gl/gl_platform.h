// The one door to the platform: every Win32, WGL and OpenGL name the program
// uses comes in through this header.
#pragma once

#ifdef _WIN32
#include "platform/windows/interposition.h"
#else
#include "platform/win32.h"
#include "platform/opengl.h"
#include "platform/wgl.h"
#endif

#include "gl/extension_api.h"
