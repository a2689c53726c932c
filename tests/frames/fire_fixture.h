// The program's start-up run in the test process, once per test program:
// the real window, pbuffer, textures and combiner programs, in a temporary
// working directory.
#pragma once

#include "gl/extension_api.h"
#include "platform/gl_platform.h"
#include "tests/support/combiner_model.h"
#include "tests/support/fire_step_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fire_testing {

// Starts the program once (DemoInit and GLInit); false when start-up failed.
bool startProgram();

// fireTexture as start-up left it, before any step.
const Field& fieldAtStartup();

// A texture's alpha bytes, read back in the window's context.
Field readTexture(GLuint texture);

// The RGBA bytes of the window's back buffer, bottom row first.
std::vector<std::uint8_t> readWindow();

// What the X server shows in the window's client area, as RGBA bytes,
// bottom row first like a GL read-back.
std::vector<std::uint8_t> presentedWindow();

// The combiner state of the pbuffer's and the window's context.
combiner_model::State pbufferProgram();
combiner_model::State windowProgram();

std::string logText();

}  // namespace fire_testing
