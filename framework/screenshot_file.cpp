#include "framework/screenshot_file.h"

#include <cerrno>

namespace {

const int nameCount = 1000;
const int headerSize = 18;

}  // namespace

// Exclusive creation ("x") is the only check that no existing entry slips
// through: a name is free only if creating it fresh succeeds, and "exists"
// is told apart from other failures by errno.
NameClaim claimScreenshotFile(char (&name)[screenshotNameSize], std::FILE*& file) {
    file = nullptr;
    for (int number = 0; number < nameCount; ++number) {
        std::snprintf(name, sizeof name, "screen%03d.tga", number);
        errno = 0;
        file = std::fopen(name, "wbx");
        if (file) return NameClaim::created;
        if (errno != EEXIST) return NameClaim::cannotCreate;
    }
    name[0] = '\0';
    return NameClaim::allTaken;
}

void swapRedAndBlue(unsigned char* pixels, std::size_t pixelCount) {
    for (unsigned char* pixel = pixels; pixel != pixels + pixelCount * 4; pixel += 4) {
        const unsigned char red = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = red;
    }
}

void writeTgaImage(std::FILE* file, int width, int height, const unsigned char* bgraPixels) {
    const unsigned char header[headerSize] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        static_cast<unsigned char>(width & 0xFF), static_cast<unsigned char>((width >> 8) & 0xFF),
        static_cast<unsigned char>(height & 0xFF), static_cast<unsigned char>((height >> 8) & 0xFF),
        32, 0};
    std::fwrite(header, 1, sizeof header, file);
    std::fwrite(bgraPixels, 4, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), file);
}
