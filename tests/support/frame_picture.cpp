/*
 * Has convert turn a picture into raw RGB bytes in the scratch file, then counts yellow pixels in
 * the text corner and sums the red of two rows. A failed conversion or a wrong size returns the
 * frame with read still false.
 */
#include "tests/support/frame_picture.h"

#include "tests/support/program_run.h"

#include <cstdlib>

namespace testing_support {
namespace {

const int width = 320;
const int height = 240;
const int textRows = 30;
const int textColumns = 160;

unsigned char channel(const std::string& rgb, int x, int y, int c) {
    // Pixels lie row by row, three bytes each: x = 2, y = 1, c = 0 is byte (320 + 2) * 3 = 966.
    return static_cast<unsigned char>(rgb[(std::size_t(y) * width + x) * 3 + c]);
}

}  // namespace

FramePicture readFramePicture(const std::string& picture, const std::string& options, const std::string& scratch) {
    FramePicture frame;
    // The paths stand in single quotes for the shell, so they must not contain one themselves.
    const std::string command =
        "convert '" + picture + "' " + options + " -depth 8 rgb:'" + scratch + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return frame;
    const std::string rgb = readFile(scratch);
    if (rgb.size() != std::size_t(width * height * 3)) return frame;
    frame.read = true;
    for (int y = 0; y < textRows; ++y) {
        for (int x = 0; x < textColumns; ++x) {
            if (channel(rgb, x, y, 0) == 255 && channel(rgb, x, y, 1) == 255 && channel(rgb, x, y, 2) == 0) {
                ++frame.yellowTextTopLeft;
            }
        }
    }
    for (int x = 0; x < width; ++x) {
        frame.redNearTop += channel(rgb, x, 40, 0);
        frame.redNearBottom += channel(rgb, x, height - 5, 0);
    }
    return frame;
}

}  // namespace testing_support
