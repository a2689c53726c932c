// What the whole-run harness looks for in a captured window or a saved
// screenshot of the program: the fire, its text, its orientation.
#pragma once

#include <string>
#include <vector>

namespace windows_harness {

const int width = 320;
const int height = 240;
const int textBottom = 34;  // rows above this hold the frame-rate text

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first
    const unsigned char* pixel(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

// A check's answer: empty when it holds, else why not.
using Finding = std::string;

// Binary PPM (P6, maxval 255), as ImageMagick's import writes it; an empty
// image when the bytes are not one.
Image parsePpm(const std::string& bytes);

// Every pixel a fire pixel (blue 0, green = round(red^2 / 255), halves up;
// the yellow text is one too), the text at the top, the heat at the bottom.
Finding checkFire(const Image& image);

// A 32-bit uncompressed TGA of the whole window, rows bottom first, opaque,
// that shows the fire the right way up.
Finding checkScreenshot(const std::string& bytes);

// The fire (the rows under the text) is the same in both.
bool sameFire(const Image& a, const Image& b);

}  // namespace windows_harness
