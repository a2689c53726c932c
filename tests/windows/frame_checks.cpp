/*
 * Judges a captured window or a saved screenshot of the fire by its pixels alone. parsePpm turns a
 * capture's bytes into an Image, and checkScreenshot turns TGA bytes into the same top-row-first
 * RGB form before handing them to checkFire, so both sources meet the same rules. checkFire
 * answers with the first rule broken and tests the size first, because its later rules count rows
 * in the fixed 320 x 240 layout.
 */
#include "frame_checks.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace windows_harness {

namespace {

std::string at(int x, int y) { return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

long meanRed(const Image& image, int fromRow, int toRow) {
    long red = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width; ++x) red += image.pixel(x, y)[0];
    return red / ((toRow - fromRow) * image.width);
}

// Scans row by row from the top left, so the finding names the topmost bad pixel. The rounding
// stays in integers: red 12 gives (2 * 144 + 255) / 510 = 1, where 144 / 255 would be cut to 0.
Finding firstNonFirePixel(const Image& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.pixel(x, y);
            if (p[2] != 0) return "blue " + std::to_string(p[2]) + at(x, y);
            if (p[1] != (2 * p[0] * p[0] + 255) / 510)
                return "green " + std::to_string(p[1]) + " for red " + std::to_string(p[0]) + at(x, y);
        }
    }
    return {};
}

// Blue needs no test here: checkFire has already refused every pixel with blue in it.
int yellowTextPixels(const Image& image) {
    int yellow = 0;
    for (int y = 0; y < textBottom; ++y)
        for (int x = 0; x < image.width; ++x) yellow += image.pixel(x, y)[0] == 255 && image.pixel(x, y)[1] == 255;
    return yellow;
}

}  // namespace

Image parsePpm(const std::string& bytes) {
    std::istringstream header(bytes);
    std::string magic;
    int maxValue = 0;
    Image image;
    header >> magic >> image.width >> image.height >> maxValue;
    if (!header || magic != "P6" || maxValue != 255 || image.width <= 0 || image.height <= 0) return {};
    // Exactly one whitespace byte ends the header. Skipping more would eat pixels whose values
    // happen to look like whitespace.
    const std::size_t start = std::size_t(header.tellg()) + 1;
    const std::size_t size = std::size_t(image.width) * image.height * 3;
    if (bytes.size() < start + size) return {};
    image.rgb.assign(bytes.begin() + long(start), bytes.begin() + long(start + size));
    return image;
}

Finding checkFire(const Image& image) {
    if (image.width != width || image.height != height)
        return "the image is " + std::to_string(image.width) + " x " + std::to_string(image.height) + ", not 320 x 240";
    if (Finding wrong = firstNonFirePixel(image); !wrong.empty()) return wrong;
    if (const int yellow = yellowTextPixels(image); yellow < 50)
        return "only " + std::to_string(yellow) + " yellow text pixels above row 34";
    const long bottom = meanRed(image, image.height - 10, image.height);
    const long top = meanRed(image, textBottom, textBottom + 10);
    // The fixed limit of 64 is needed beside the ratio: in an all-black fire both means are 0, and
    // 0 < 2 * 0 does not hold.
    if (bottom < 64 || bottom < 2 * top)
        return "the hot rows are not at the bottom: mean red " + std::to_string(bottom) + " in the bottom ten rows, " +
               std::to_string(top) + " under the text";
    return {};
}

Finding checkScreenshot(const std::string& bytes) {
    const unsigned char header[18] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, 32, 0};
    const std::size_t size = sizeof header + std::size_t(width) * height * 4;
    if (bytes.size() != size) return std::to_string(bytes.size()) + " bytes, not " + std::to_string(size);
    if (std::memcmp(bytes.data(), header, sizeof header) != 0) return "not the header of a 320 x 240 32-bit TGA";
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(std::size_t(width) * height * 3);
    const auto* pixels = reinterpret_cast<const unsigned char*>(bytes.data()) + sizeof header;
    for (int y = 0; y < height; ++y) {
        // Image row 0 comes from file row 239, so findings count rows from the top, as they do for
        // a capture.
        const unsigned char* row = pixels + std::size_t(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (row[4 * x + 3] != 255) return "alpha " + std::to_string(row[4 * x + 3]) + at(x, y);
            unsigned char* p = &image.rgb[(std::size_t(y) * width + x) * 3];
            p[0] = row[4 * x + 2];
            p[1] = row[4 * x + 1];
            p[2] = row[4 * x];
        }
    }
    return checkFire(image);
}

bool sameFire(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return false;
    // Skips 34 * 320 * 3 = 32640 bytes in a full-size image; both images need at least the 34 text
    // rows, unless both are empty.
    const long from = long(textBottom) * a.width * 3;
    return std::equal(a.rgb.begin() + from, a.rgb.end(), b.rgb.begin() + from);
}

}  // namespace windows_harness
