// Steering the test seams from tests (test builds only). A test program run
// from outside reads the same settings from the environment at start-up:
//   CALORITH_FAIL="CreateWindowExA,wglDeleteContext#2"  calls that fail
//                                  (every call, or only the Nth, 1-based);
//                                  "wglMakeCurrent.release" is the release
//                                  with a null context, "wglChoosePixelFormatARB
//                                  .noMatch" a choice that finds no format,
//                                  "MoveFileExA.renameat2" a file system
//                                  without renameat2's RENAME_NOREPLACE,
//                                  "glXGetFBConfigs.noTrueColour" configs
//                                  none of which has a true-colour visual
//   CALORITH_CLOCK_START=4294962296   the clock's first reading; it then runs
//   CALORITH_HIDE_EXTENSIONS="GL_ARB_multitexture WGL_ARB_pbuffer"
//   CALORITH_LIMITS="0x84E2=2,0x854D=2"   glGetIntegerv overrides
//   CALORITH_FAIL_ALLOCATION=2        the Nth nothrow allocation returns null;
//   CALORITH_FAIL_ALLOCATION=2048#2   the Nth one of that many bytes
//   CALORITH_GL_ERRORS="0x500,0x501"  codes glGetError reports first
//   CALORITH_MESSAGEBOX_ANSWER=6      what every message box answers
//   CALORITH_STALL="ReleaseDC=10"     each call of the function waits that
//                                  many seconds before it goes on
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace seams {

void resetAll();
void loadFromEnvironment();

void failCall(const std::string& callSpec);
// How often the named platform function was called since the last reset.
int callsMade(const std::string& callName);

// Freezes the clock at the given reading until advanced or released.
void setClock(std::uint32_t milliseconds);
void advanceClock(std::uint32_t milliseconds);
// The clock runs in real time, its first reading being the given value.
void startClockAt(std::uint32_t milliseconds);
void useRealClock();

void hideExtension(const std::string& extensionName);
void setLimit(unsigned pname, int value);
void injectGLError(unsigned code);
void setMessageBoxAnswer(int answer);
void stallCalls(const std::string& callName, unsigned seconds);

// The Nth nothrow allocation from now on (1-based) returns null; 0 disarms.
// With a size, only allocations of exactly that many bytes count.
void failAllocation(int nth, std::size_t size = 0);

}  // namespace seams
