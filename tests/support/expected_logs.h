// The records a run writes, as the tests expect them, built up stage by stage.
#pragma once

#include <string>

namespace testing_support {

// The exit code of a run whose start-up failed; every other end gives 0.
inline const int startupFailureExitCode = 1;

// Records of a successful window creation, the eight extension checks, the
// whole start-up, the window's part of a normal shutdown and the whole
// shutdown. Inline, so other tests' tables can be built from them safely.
inline const std::string windowRecords = "<-> Window Class Registered\n"
                                         "<-> Window Created.\n"
                                         "<-> DC Created\n"
                                         "<-> Pixel Format Found.\n"
                                         "<-> Pixel Format set.\n"
                                         "<-> GL Rendering Context Created.\n"
                                         "<-> GL Rendering Context Activated.\n"
                                         "\n"
                                         "<-> Window Size: (320, 240)\n"
                                         "<-> Color Buffer Bits (R, G, B, A): (8, 8, 8, 8)\n"
                                         "<-> Depth Buffer Bits: 24\n"
                                         "<-> Stencil Buffer Bits: 8\n"
                                         "\n"
                                         "<-> Window Created!\n"
                                         "\n"
                                         "<-> Font created successfully.\n";

inline const std::string extensionRecords = "<-> ARB_multitexture supported!\n"
                                            "<-> EXT_blend_minmax supported!\n"
                                            "<-> EXT_blend_subtract supported!\n"
                                            "<-> ARB_texture_border_clamp supported!\n"
                                            "<-> NV_register_combiners supported!\n"
                                            "<-> WGL_ARB_extensions_string supported!\n"
                                            "<-> WGL_ARB_pbuffer supported!\n"
                                            "<-> WGL_ARB_pixel_format supported!\n";

inline const std::string startupRecords = windowRecords + extensionRecords +
                                          "<-> Pbuffer Created: (64 x 32)\n"
                                          "<-> Demo Initiation Successful\n"
                                          "<-> OpenGL Initiation Successful\n";

inline const std::string windowReleaseRecords = "\n"
                                                "<-> DC and RC released.\n"
                                                "<-> Rendering Context Released.\n"
                                                "<-> Device Context Released.\n"
                                                "<-> hWnd released.\n"
                                                "<-> Class unregistered.\n";

inline const std::string shutdownRecords = windowReleaseRecords + "<-> Exiting...\n";

// The shutdown of a run whose X server has gone: nothing the server held can
// be released any more.
inline const std::string shutdownAfterServerLoss = "<!> Release of Pbuffer Rendering Context Failed.\n"
                                                   "<!> Unable to destroy pbuffer\n"
                                                   "\n"
                                                   "<!> Release of DC and RC Failed.\n"
                                                   "<!> Release Rendering Context Failed.\n"
                                                   "<-> Device Context Released.\n"
                                                   "<!> Could not release hWnd\n"
                                                   "<-> Class unregistered.\n"
                                                   "<-> Exiting...\n";

// A run whose server went away in a frame: the log without the context
// switches that frame may have failed (two at most) after the start-up.
std::string withoutFailedSwitches(const std::string& log);
// The same run's standard output without the echo of those switches.
std::string echoWithoutFailedSwitches(const std::string& standardOutput);

// A window creation cut short: its records up to each step.
inline const std::string classRegistered = "<-> Window Class Registered\n";
inline const std::string windowCreated = classRegistered + "<-> Window Created.\n";
inline const std::string deviceContextCreated = windowCreated + "<-> DC Created\n";
inline const std::string pixelFormatFound = deviceContextCreated + "<-> Pixel Format Found.\n";
inline const std::string pixelFormatSet = pixelFormatFound + "<-> Pixel Format set.\n";
inline const std::string renderingContextCreated = pixelFormatSet + "<-> GL Rendering Context Created.\n";

// What a failed window creation's release leaves once no context exists:
// the release records of the parts that never were.
inline const std::string releaseWithoutContext = "\n"
                                                 "<-> Device Context Released.\n"
                                                 "<-> hWnd released.\n"
                                                 "<-> Class unregistered.\n";

// The extension checks up to each one that passes.
inline const std::string multitextureSupported = "<-> ARB_multitexture supported!\n";
inline const std::string minmaxSupported = multitextureSupported + "<-> EXT_blend_minmax supported!\n";
inline const std::string subtractSupported = minmaxSupported + "<-> EXT_blend_subtract supported!\n";
inline const std::string borderClampSupported = subtractSupported + "<-> ARB_texture_border_clamp supported!\n";
inline const std::string combinersSupported = borderClampSupported + "<-> NV_register_combiners supported!\n";
inline const std::string sixExtensionsSupported = combinersSupported + "<-> WGL_ARB_extensions_string supported!\n";
inline const std::string pbufferExtensionSupported = sixExtensionsSupported + "<-> WGL_ARB_pbuffer supported!\n";
inline const std::string pbufferCreated = extensionRecords + "<-> Pbuffer Created: (64 x 32)\n";

// The two records of a screenshot saved under `name`.
inline std::string screenshotRecords(const std::string& name) {
    return "<-> Saving " + name + "\n<-> Saved Screenshot: " + name + "\n";
}

// The lines of `log` that are error records, each with its line end: what
// the program echoes on standard output.
std::string errorLines(const std::string& log);

}  // namespace testing_support
