// The one door to the platform: every Win32, WGL and OpenGL name the program
// uses comes in through this header.
#pragma once

#ifdef _WIN32
#include "platform/windows/interposition.h"
#include "platform/win32_api/wgl_arb_tokens.h"
// Text files written through the platform's file calls end their lines as
// the platform's own text files do.
#define PLATFORM_LINE_END "\r\n"
#else
#include "platform/win32_api/win32.h"
#include "platform/win32_api/opengl.h"
#include "platform/win32_api/wgl.h"
#include "platform/win32_api/wgl_arb_tokens.h"
#define PLATFORM_LINE_END "\n"
#endif
