// The program's start-up in its parts, timed one by one in a fresh process
// and printed as "name microseconds" lines for startup_bench, each followed
// by the resident memory in KiB once it is done. The suspects
// come first, each measured where the program would first pay for it:
// opening the X connection, loading the driver, listing the pixel formats,
// matching the font and rasterising its glyphs. Then the rest of DemoInit
// (which finds all of those done already), GLInit and the first frames,
// whose combiner programs are built at their first draw.
#include "app/frame.h"
#include "bench/harness.h"
#include "bench/program_start.h"
#include "bench/resident_memory.h"
#include "emulation/emulation.h"
#include "fire/demo_init.h"
#include "fire/gl_init.h"
#include "log/error_log.h"
#include "platform/linux/fonts/fonts.h"
#include "platform/linux/handles.h"
#include "platform/linux/wgl/pixel_formats.h"
#include "platform/linux/x11/connection.h"

#include <cstdio>
#include <vector>

namespace {

// Each phase's line is followed by the resident memory once it is done.
const char* const residentPrefix = "resident after: ";

template <typename Phase>
bool timed(const char* name, Phase phase) {
    const bench::Clock::time_point start = bench::Clock::now();
    const bool done = phase();
    std::printf("%s %.1f\n", name, bench::microseconds(bench::secondsSince(start)));
    std::printf("%s%s %ld\n", residentPrefix, name, bench::residentKiB());
    return done;
}

// The font the window asks for, as the framework asks for it.
HFONT programFont() {
    return CreateFontA(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, FF_DONTCARE | DEFAULT_PITCH, "Courier New");
}

// libGL loads and starts the driver when it is first asked for the
// framebuffer configurations.
bool loadDriver() {
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(x11::display(), DefaultScreen(x11::display()), &count);
    if (configs) XFree(configs);
    return count > 0;
}

bool suspects() {
    HFONT font = nullptr;
    std::vector<fonts::Glyph> glyphs;
    return timed("connect to the X server", [] { return x11::display() != nullptr; }) &&
           timed("load the driver (glXGetFBConfigs)", [] { return loadDriver(); }) &&
           timed("enumerate pixel formats", [] { return !pixelFormats::all().empty(); }) &&
           timed("match the font (fontconfig)", [&] { return (font = programFont()) != nullptr; }) &&
           timed("rasterise 96 glyphs (FreeType)", [&] { return fonts::rasterise(*font, 32, 96, glyphs); }) &&
           DeleteObject(font);
}

bool program() {
    return timed("DemoInit (the rest)", [] { return DemoInit(); }) && timed("GLInit", [] { return GLInit(); }) &&
           timed("first frame (builds the programs)",
                 [] {
                     RenderFrame();
                     return emulation::programsBuilt() == 2;
                 }) &&
           timed("second frame", [] {
               RenderFrame();
               return true;
           });
}

}  // namespace

int main() {
    if (!bench::enterTemporaryDirectory()) return 1;
    errorLog.open("Error Log.txt");
    const bool started = suspects() && program();
    std::fflush(stdout);
    if (!started) {
        std::fprintf(stderr, "startup_phases: start-up failed\n");
        bench::leaveTemporaryDirectory();
        return 1;
    }
    bench::stopProgram();
    return 0;
}
