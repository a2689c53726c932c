#include "tests/support/expected_logs.h"

namespace testing_support {

const std::string windowRecords =
    "<-> Window Class Registered\n"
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

const std::string extensionRecords =
    "<-> ARB_multitexture supported!\n"
    "<-> EXT_blend_minmax supported!\n"
    "<-> EXT_blend_subtract supported!\n"
    "<-> ARB_texture_border_clamp supported!\n"
    "<-> NV_register_combiners supported!\n"
    "<-> WGL_ARB_extensions_string supported!\n"
    "<-> WGL_ARB_pbuffer supported!\n"
    "<-> WGL_ARB_pixel_format supported!\n";

const std::string startupRecords = windowRecords + extensionRecords +
                                   "<-> Pbuffer Created: (64 x 32)\n"
                                   "<-> Demo Initiation Successful\n"
                                   "<-> OpenGL Initiation Successful\n";

const std::string windowReleaseRecords =
    "\n"
    "<-> DC and RC released.\n"
    "<-> Rendering Context Released.\n"
    "<-> Device Context Released.\n"
    "<-> hWnd released.\n"
    "<-> Class unregistered.\n";

const std::string shutdownRecords = windowReleaseRecords + "<-> Exiting...\n";

std::string errorLines(const std::string& log) {
    std::string errors;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.rfind("<!> ", 0) == 0) errors += line + "\n";
        start = end + 1;
    }
    return errors;
}

}  // namespace testing_support
