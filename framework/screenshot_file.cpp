#include "framework/screenshot_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

const int nameCount = 1000;
const int headerSize = 18;

bool somethingExists(const char* name) {
    std::error_code ignored;
    const std::filesystem::file_type type = std::filesystem::symlink_status(name, ignored).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

}  // namespace

// A name is free only when nothing at all exists under it, a dangling link
// included. Exclusive creation ("x") makes that check and the creation one
// step; the look beforehand keeps an existing file safe as well with C
// runtimes that ignore the exclusive flag. "Exists" is told apart from
// other failures by errno.
NameClaim claimScreenshotFile(char (&name)[screenshotNameSize], std::FILE*& file) {
    file = nullptr;
    for (int number = 0; number < nameCount; ++number) {
        std::snprintf(name, sizeof name, "screen%03d.tga", number);
        if (somethingExists(name)) continue;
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
